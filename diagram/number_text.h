// Number texts shown on screen: gcvt-style significant digits, decimals cut (not rounded).
#pragma once

#include <cmath>
#include <string>

// v truncated towards zero, as an integer would hold it: a small negative value gives 0, not -0.
inline double whole_part(double v) { return std::trunc(v) + 0.0; }

// v written as gcvt writes it with `digits` significant digits (the %.<digits>g form).
std::string gcvt_text(double v, int digits);

// gcvt_text(v, digits), then everything from the third character after a decimal point cut off
// (an exponent, if any, is kept), then `unit` appended: (1234.5678, 9, " MW") -> "1234.56 MW".
std::string cut_number_text(double v, int digits, const char* unit);
