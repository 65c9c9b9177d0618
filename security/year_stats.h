// The year's figures of each branch, gathered hour by hour, or merged from slices of days: hours at
// or above 70 % and 100 % loading (base case, and N-1: the worse of the base case and the worst
// outage), the peaks with their first day and hour, and the highest N-1 loadings for the
// loading-duration curve (load_Nh: the N-th highest, the loading reached or exceeded in N hours).
//
// Index:
//   one branch   Year_Branch, add_hour, add_days (a later run of days), load_reached
//   the table    kYearColumns, year_row_text
//   one day      Year_Day, add_day_hour, kDaysColumns, day_row_text
#pragma once

#include <string>
#include <vector>

// Loadings kept per branch for the duration curve: its points go up to 1000 hours.
constexpr int kTopHours = 1000;
constexpr int kDurationHours[] = {1, 10, 100, 1000};

struct Year_Branch {
  int hours_over_70 = 0, hours_over_100 = 0;
  int n1_hours_over_70 = 0, n1_hours_over_100 = 0;
  float peak_pct = -1;      // highest base loading; -1 before the first hour
  long peak_day = 0;        // its first day (days since 1970-01-01) and hour
  int peak_hour = 0;
  float n1_peak_pct = -1;   // highest N-1 loading
  long n1_peak_day = 0;
  int n1_peak_hour = 0;
  int n1_worst_outage = -1;  // the outage at the N-1 peak, -1 where the base case is the worst
  std::vector<float> top;    // the highest N-1 loadings, at most kTopHours once trimmed (any order)
};

// One hour, hours coming in time order: base and N-1 loading (%) and the N-1 hour's outage (-1 for
// the base case). The top list grows; trim_top keeps its kTopHours highest.
void add_hour(Year_Branch& b, long day, int hour, float base_pct, float n1_pct, int outage);
void trim_top(Year_Branch& b);

// The figures of a later run of days added to those of the days before it.
void add_days(Year_Branch& b, const Year_Branch& later);

// The loading reached or exceeded in n hours (the n-th highest N-1 loading); false when the days
// hold fewer than n hours.
bool load_reached(const Year_Branch& b, int n, float* pct);

// The year table's header and one row (with its newline).
extern const char* const kYearColumns;
std::string year_row_text(int branch, int from_bus, int to_bus, int capacity_estimated, const Year_Branch& b);

// One day's worst: the highest base and N-1 loading of any branch at any hour (first such hour,
// then lowest branch), and the branches that reach 100 % at some hour of it.
struct Year_Day {
  long day = 0;
  float peak_pct = -1;
  int peak_hour = 0, peak_branch = -1;
  float n1_peak_pct = -1;
  int n1_peak_hour = 0, n1_peak_branch = -1, n1_worst_outage = -1;
  int branches_over_100 = 0, n1_branches_over_100 = 0;
};

// Branch l's day: its 24 hours' loadings (base, N-1) and N-1 outages, added to the day's worst.
void add_day_branch(Year_Day& d, int l, const float* base_pct, const float* n1_pct, const int* outage);

extern const char* const kDaysColumns;
std::string day_row_text(const Year_Day& d);
