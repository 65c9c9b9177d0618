// Read-out texts shared by the charts.
#include "charts/chart_texts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "diagram/number_text.h"

std::string hour_text(int h) { return gcvt_text(h, 3) + " hs"; }

double decimal_of(float v) {
  if (!std::isfinite(v)) return v;
  char text[32];
  for (int digits = 1; digits < 9; digits++) {
    std::snprintf(text, sizeof text, "%.*g", digits, v);
    if (std::strtof(text, nullptr) == v) return std::strtod(text, nullptr);
  }
  return v;  // 9 significant digits always read back
}
