// Number texts shown on screen: gcvt-style significant digits, decimals cut (not rounded).
#include "diagram/number_text.h"

#include <cstdio>

std::string gcvt_text(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);  // glibc's gcvt is exactly this
  return buf;
}

std::string cut_number_text(double v, int digits, const char* unit) {
  std::string s = gcvt_text(v, digits);
  std::string::size_type point = s.find('.');
  if (point != std::string::npos) {
    std::string::size_type exp = s.find_first_of("eE", point);
    std::string exponent = exp == std::string::npos ? "" : s.substr(exp);
    std::string mantissa = s.substr(0, exp);
    if (mantissa.size() > point + 3) mantissa.resize(point + 3);
    s = mantissa + exponent;
  }
  return s + unit;
}
