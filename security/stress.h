// The day's critical branches and its critical hour, from the base loadings and the N-1 results.
//
//   Stress_Row, stress_row       one branch's day: base peak and hours over the mark, N-1 peak
//   stress_worse                 the ranking's order, worst first
//   stress_ranking               every branch ranked, the N-1 brought up to date first (the report)
//   Critical_Hour, critical_hour the hour of the day's highest loading, base or N-1
#pragma once

#include <vector>

#include "model/state.h"

struct Stress_Row {
  int branch;
  float peak_pct;       // highest base loading of the day
  int peak_hour;        // first hour at that loading
  int hours_over;       // hours whose base loading reaches carregamento_overload (70 %)
  float n1_peak_pct;    // highest worst post-contingency loading of the day
  int n1_peak_hour;     // first hour at that loading; -1 when no hour is screened yet
  int n1_worst_outage;  // the outage that causes it, -1 for none
};

// Branch k's row from the results as they stand: the base values over every hour, the N-1 values
// over the hours `screened` marks (the others hold base values while a screening runs). Without
// any, n1_peak_pct is 0 and n1_peak_hour -1.
Stress_Row stress_row(int k, const bool screened[HOURS]);

// True when a ranks before b: by N-1 peak, then base peak, then hours over the threshold, then
// index.
bool stress_worse(const Stress_Row& a, const Stress_Row& b);

// Every branch, worst first. Brings the N-1 results up to date first.
std::vector<Stress_Row> stress_ranking();

struct Critical_Hour {
  int hour;        // highest maximum loading of the day, base or N-1 (first such hour); -1 without branches
  float base_pct;  // highest base loading at that hour
  float n1_pct;    // highest worst post-contingency loading at that hour
};
Critical_Hour critical_hour();
