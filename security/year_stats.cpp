// Gathering and merging the year's figures, and writing them as rows.
#include "security/year_stats.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "model/year_profile.h"

namespace {

// %.9g: every float reads back as itself.
std::string number(float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.9g", v);
  return s;
}

// A negative outage stands for the base case and gives an empty field; the caller still writes the
// commas, so the columns stay aligned.
std::string outage_text(int k) { return k >= 0 ? std::to_string(k) : std::string(); }

}  // namespace

void add_hour(Year_Branch& b, long day, int hour, float base_pct, float n1_pct, int outage) {
  // Each comparison adds 0 or 1. The bounds are inclusive and overlap: a base loading of exactly
  // 100 counts in both hours_over_70 and hours_over_100.
  b.hours_over_70 += base_pct >= 70.0f;
  b.hours_over_100 += base_pct >= 100.0f;
  b.n1_hours_over_70 += n1_pct >= 70.0f;
  b.n1_hours_over_100 += n1_pct >= 100.0f;
  // The peak starts at -1, so even a first hour at 0 % sets the day and hour. The strict
  // comparison keeps the earliest of equal peaks, which holds only while hours come in time order.
  if (base_pct > b.peak_pct) {
    b.peak_pct = base_pct;
    b.peak_day = day;
    b.peak_hour = hour;
  }
  if (n1_pct > b.n1_peak_pct) {
    b.n1_peak_pct = n1_pct;
    b.n1_peak_day = day;
    b.n1_peak_hour = hour;
    b.n1_worst_outage = outage;
  }
  // One value is added per hour without a bound; the caller has to run trim_top to limit the list.
  b.top.push_back(n1_pct);
}

void trim_top(Year_Branch& b) {
  if (b.top.size() <= static_cast<size_t>(kTopHours)) return;
  // Partitions around index 999 in descending order: the 1000 highest end up in front, unsorted
  // among themselves, and the resize drops the rest. This avoids a full sort.
  std::nth_element(b.top.begin(), b.top.begin() + (kTopHours - 1), b.top.end(), std::greater<float>());
  b.top.resize(kTopHours);
}

void add_days(Year_Branch& b, const Year_Branch& later) {
  b.hours_over_70 += later.hours_over_70;
  b.hours_over_100 += later.hours_over_100;
  b.n1_hours_over_70 += later.n1_hours_over_70;
  b.n1_hours_over_100 += later.n1_hours_over_100;
  // Strictly higher: of equal peaks the earlier day stays, as hour by hour.
  if (later.peak_pct > b.peak_pct) {
    b.peak_pct = later.peak_pct;
    b.peak_day = later.peak_day;
    b.peak_hour = later.peak_hour;
  }
  if (later.n1_peak_pct > b.n1_peak_pct) {
    b.n1_peak_pct = later.n1_peak_pct;
    b.n1_peak_day = later.n1_peak_day;
    b.n1_peak_hour = later.n1_peak_hour;
    b.n1_worst_outage = later.n1_worst_outage;
  }
  // Trimmed lists can be joined without loss: a value among the 1000 highest of all the days is
  // also among the 1000 highest of its own run.
  b.top.insert(b.top.end(), later.top.begin(), later.top.end());
  trim_top(b);
}

bool load_reached(const Year_Branch& b, int n, float* pct) {
  if (n < 1 || b.top.size() < static_cast<size_t>(n)) return false;
  // Works on a copy because nth_element reorders and b is const. For n = 10 the value lands at
  // index 9.
  std::vector<float> top(b.top);
  std::nth_element(top.begin(), top.begin() + (n - 1), top.end(), std::greater<float>());
  *pct = top[n - 1];
  return true;
}

const char* const kYearColumns =
    "branch,from_bus,to_bus,hours_over_70,hours_over_100,n1_hours_over_70,n1_hours_over_100,peak_pct,peak_date,"
    "peak_hour,n1_peak_pct,n1_peak_date,n1_peak_hour,n1_worst_outage,load_1h,load_10h,load_100h,load_1000h,"
    "capacity_estimated\n";

std::string year_row_text(int branch, int from_bus, int to_bus, int capacity_estimated, const Year_Branch& b) {
  std::string r = std::to_string(branch) + "," + std::to_string(from_bus) + "," + std::to_string(to_bus) + "," +
                  std::to_string(b.hours_over_70) + "," + std::to_string(b.hours_over_100) + "," +
                  std::to_string(b.n1_hours_over_70) + "," + std::to_string(b.n1_hours_over_100) + "," +
                  number(b.peak_pct) + "," + date_text(b.peak_day) + "," + std::to_string(b.peak_hour) + "," +
                  number(b.n1_peak_pct) + "," + date_text(b.n1_peak_day) + "," + std::to_string(b.n1_peak_hour) + "," +
                  outage_text(b.n1_worst_outage);
  // The comma is written even when there are too few hours. A single day's 24 values fill load_1h
  // and load_10h and leave load_100h and load_1000h empty.
  for (int n : kDurationHours) {
    float pct = 0;
    r += ",";
    if (load_reached(b, n, &pct)) r += number(pct);
  }
  return r + "," + std::to_string(capacity_estimated) + "\n";
}

void add_day_branch(Year_Day& d, int l, const float* base_pct, const float* n1_pct, const int* outage) {
  // Flags rather than counters, so a branch over 100 % in five hours of the day still adds just
  // one to the day's count.
  bool over = false, n1_over = false;
  for (int h = 0; h < 24; ++h) {
    over = over || base_pct[h] >= 100.0f;
    n1_over = n1_over || n1_pct[h] >= 100.0f;
    // The first hour of the highest loading; at the same hour the lower branch (branches come in order).
    if (base_pct[h] > d.peak_pct || (base_pct[h] == d.peak_pct && h < d.peak_hour)) {
      // With 90 % from branch 3 at hour 15, a later branch 7 with 90 % at hour 9 takes over; at
      // hour 15 or after it would not.
      d.peak_pct = base_pct[h];
      d.peak_hour = h;
      d.peak_branch = l;
    }
    if (n1_pct[h] > d.n1_peak_pct || (n1_pct[h] == d.n1_peak_pct && h < d.n1_peak_hour)) {
      d.n1_peak_pct = n1_pct[h];
      d.n1_peak_hour = h;
      d.n1_peak_branch = l;
      d.n1_worst_outage = outage[h];
    }
  }
  d.branches_over_100 += over;
  d.n1_branches_over_100 += n1_over;
}

const char* const kDaysColumns =
    "date,peak_pct,peak_hour,peak_branch,n1_peak_pct,n1_peak_hour,n1_peak_branch,n1_worst_outage,branches_over_100,"
    "n1_branches_over_100\n";

std::string day_row_text(const Year_Day& d) {
  return date_text(d.day) + "," + number(d.peak_pct) + "," + std::to_string(d.peak_hour) + "," +
         std::to_string(d.peak_branch) + "," + number(d.n1_peak_pct) + "," + std::to_string(d.n1_peak_hour) + "," +
         std::to_string(d.n1_peak_branch) + "," + outage_text(d.n1_worst_outage) + "," +
         std::to_string(d.branches_over_100) + "," + std::to_string(d.n1_branches_over_100) + "\n";
}
