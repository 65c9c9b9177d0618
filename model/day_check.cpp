// Finds the first non-finite result of the day: the hour, and which value overflowed.
#include "model/day_check.h"

#include <cmath>
#include <cstdio>

#include "model/state.h"

namespace {

// The hour is printed as the index passed in, counted from 0; %g writes an overflowed value as inf
// or nan.
std::string overflow_line(int hour, const char* what, double value, const char* unit) {
  char text[256];
  std::snprintf(text, sizeof text, "at hour %d %s is %g %s: the values of the network overflow", hour, what,
                value, unit);
  return text;
}

}  // namespace

// Stops at the first bad value, hour by hour: an infinite flow in hour 3 is reported ahead of a
// demand that fails in hour 4.
std::string day_overflow() {
  const int hours = day_hours();
  const int branches = branch_rows();
  for (int h = 0; h < hours; ++h) {
    if (!std::isfinite(demanda_L[h])) return overflow_line(h, "the total demand", demanda_L[h], "MW");
    for (int k = 0; k < branches; ++k) {
      // Room for the longest text: 33 characters of wording and three ints of up to 11 each, 66 in
      // all.
      char what[96];
      if (!std::isfinite(branch_dsp[k].flow[h])) {
        std::snprintf(what, sizeof what, "the flow of branch %d (bus %d to %d)", k, branch[k].tap_bus,
                      branch[k].z_bus);
        return overflow_line(h, what, branch_dsp[k].flow[h], "MW");
      }
      if (!std::isfinite(branch_dsp[k].percent[h])) {
        std::snprintf(what, sizeof what, "the loading of branch %d (bus %d to %d)", k, branch[k].tap_bus,
                      branch[k].z_bus);
        return overflow_line(h, what, branch_dsp[k].percent[h], "%");
      }
    }
    // Tested after the branches, so a branch at fault is named rather than the hour's mean.
    if (!std::isfinite(carregamento_perc[h])) return overflow_line(h, "the mean branch loading", carregamento_perc[h], "%");
    if (!std::isfinite(max_carregamento_perc[h]))
      return overflow_line(h, "the highest branch loading", max_carregamento_perc[h], "%");
  }
  // Also the answer when there are no hours.
  return "";
}
