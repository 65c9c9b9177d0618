// The day's critical branches and its critical hour, from the base loadings and the N-1 results.
#pragma once

#include <vector>

struct Stress_Row {
  int branch;
  float peak_pct;       // highest base loading of the day
  int peak_hour;        // first hour at that loading
  int hours_over;       // hours whose base loading reaches carregamento_overload (70 %)
  float n1_peak_pct;    // highest worst post-contingency loading of the day
  int n1_peak_hour;     // first hour at that loading
  int n1_worst_outage;  // the outage that causes it, -1 for none
};

// Every branch, worst first: by N-1 peak, then base peak, then hours over the threshold, then
// index. Brings the N-1 results up to date first.
std::vector<Stress_Row> stress_ranking();

struct Critical_Hour {
  int hour;        // highest maximum loading of the day, base or N-1 (first such hour); -1 without branches
  float base_pct;  // highest base loading at that hour
  float n1_pct;    // highest worst post-contingency loading at that hour
};
Critical_Hour critical_hour();
