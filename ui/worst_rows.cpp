// The "Worst branches" rows: made from the results when they change, read by the table.
#include "ui/worst_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "glui/glui.h"
#include "model/bus_numbers.h"
#include "model/capacities.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"
#include "ui/handles.h"

namespace {

const Worst_Column_Look kLook[WORST_COLUMNS] = {
    {"Branch", 56, true, false},      {"From", 64, true, false},
    {"To", 64, true, false},          {"Peak %", 64, true, true},
    {"Hour", 44, true, false},        {"Hours > 70 %", 96, true, true},
    {"N-1 peak %", 84, true, true},   {"N-1 hour", 68, true, false},
    {"Worst outage", 96, true, false}, {"Capacity", 80, false, true},
};

// Parallel to from_number, to_number and capacity_kind: index r means the same branch in all four,
// so they are refilled together in make_rows(). They outlive the window, so reopening it with
// unchanged results needs no new ranking.
std::vector<Stress_Row> rows;   // ranking order
std::vector<int> row_of;        // branch -> row
std::vector<int> from_number, to_number;  // the ends as shown
std::vector<char> capacity_kind;  // 1 estimated, 0 rating, -1 none

// What the rows were made from: when any of it changes, they are made again.
struct Made_From {
  unsigned flows = 0;
  // Row counts start at -1, which no real count equals, so the first sync finds a difference and
  // makes the rows.
  int buses = -1, branches = -1;
  bool screened[HOURS] = {};
  bool operator==(const Made_From& o) const {
    return flows == o.flows && buses == o.buses && branches == o.branches &&
           std::memcmp(screened, o.screened, sizeof screened) == 0;
  }
};
Made_From made;

// The hours whose N-1 results are a screening of their load flow (the others hold base values).
void screened_hours(bool out[HOURS]) {
  // The N-1 results count only when they hold one entry per present branch; otherwise every hour
  // is reported as not screened.
  const bool usable = n1_available() && n1_dsp.size() == static_cast<size_t>(branch_rows());
  for (int h = 0; h < HOURS; ++h) out[h] = usable;
  if (usable)
    for (int h : n1_stale_hours()) out[h] = false;
}

// A rating, an estimate (gridday-report's capacity_estimated) or none.
char capacity_of(int k) {
  if (!has_capacity(k)) return -1;
  return capacity_estimated(k) ? 1 : 0;
}

void make_rows(const Made_From& now) {
  const int n = branch_rows();
  rows.clear();
  rows.reserve(n);
  for (int k = 0; k < n; ++k) rows.push_back(stress_row(k, now.screened));
  std::sort(rows.begin(), rows.end(), stress_worse);
  row_of.assign(n, -1);
  from_number.resize(n);
  to_number.resize(n);
  capacity_kind.resize(n);
  for (int r = 0; r < n; ++r) {
    const int k = rows[r].branch;
    row_of[k] = r;
    // tap_bus and z_bus count from 1 while shown_bus_number() is given an index from 0, hence the
    // - 1.
    from_number[r] = shown_bus_number(branch[k].tap_bus - 1);
    to_number[r] = shown_bus_number(branch[k].z_bus - 1);
    capacity_kind[r] = capacity_of(k);
  }
}

// A running screening is reported ahead of the tally. The tally reads made.screened, the hours the
// rows were built from, so the line agrees with the table.
std::string status_text() {
  std::string s = std::to_string(rows.size()) + " branches, worst first by N-1 peak.  N-1: ";
  if (n1_screening()) return s + "screening, " + std::to_string(n1_progress_percent()) + " %";
  int screened = 0;
  for (bool h : made.screened) screened += h;
  if (screened == HOURS) return s + "every hour screened";
  if (screened == 0) return s + "not screened";
  return s + std::to_string(screened) + " of 24 hours screened";
}

}  // namespace

// A column out of range gets the look of column 0.
const Worst_Column_Look& worst_column_look(int column) {
  return kLook[column >= 0 && column < WORST_COLUMNS ? column : 0];
}

int worst_row_count() { return static_cast<int>(rows.size()); }

// r is not checked here, and the reference holds only until the rows are next remade.
const Stress_Row& worst_row(int r) { return rows[r]; }

// Accepts any k: -1, meaning no branch chosen, comes back as -1, which sync_worst_branches()
// relies on.
int worst_row_of_branch(int k) {
  return k >= 0 && k < static_cast<int>(row_of.size()) ? row_of[k] : -1;
}

// The caller checks r first, as worst_control() does. With a base peak at hour 19 and an N-1 peak
// at hour 20, it gives 20 in the N-1 view and 19 outside it.
int worst_hour_to_show(int r) {
  const Stress_Row& s = rows[r];
  return n1_view && s.n1_peak_hour >= 0 ? s.n1_peak_hour : s.peak_hour;
}

void sync_worst_branches() {
  if (!worst_table) return;
  Made_From now;
  now.flows = loadflow_results_version();
  now.buses = bus_rows();
  now.branches = branch_rows();
  screened_hours(now.screened);
  const bool remake = !(now == made) || worst_row_count() != now.branches;
  if (remake || worst_table->get_row_count() != worst_row_count()) {  // or a table just built
    // The chosen row follows its branch to its new place in the ranking.
    const int chosen = worst_table->get_int_val();
    // Read before make_rows() reorders rows, since afterwards the old row number would name
    // another branch. If branch 12 was chosen at row 0 and now ranks at row 3, the choice moves to
    // 3.
    const int chosen_branch = chosen >= 0 && chosen < worst_row_count() ? rows[chosen].branch : -1;
    if (remake) {
      made = now;
      make_rows(now);
    }
    worst_table->rows_changed(worst_row_count());
    worst_table->set_int_val(worst_row_of_branch(chosen_branch));
  }
  const std::string status = status_text();
  if (worst_status && status != worst_status->get_name()) worst_status->set_name(status.c_str());
}

// The sort value of a cell, NaN where there is none. Its cases must match those of worst_text(),
// so that the order agrees with what is shown.
double worst_key(int row, int column) {
  if (row < 0 || row >= worst_row_count()) return std::nan("");
  const Stress_Row& s = rows[row];
  const bool n1 = s.n1_peak_hour >= 0;
  switch (column) {
    case WORST_BRANCH: return s.branch;
    case WORST_FROM: return from_number[row];
    case WORST_TO: return to_number[row];
    case WORST_PEAK: return s.peak_pct;
    case WORST_PEAK_HOUR: return s.peak_hour;
    case WORST_HOURS_OVER: return s.hours_over;
    case WORST_N1_PEAK: return n1 ? s.n1_peak_pct : std::nan("");
    case WORST_N1_HOUR: return n1 ? s.n1_peak_hour : std::nan("");
    case WORST_OUTAGE: return n1 ? s.n1_worst_outage : std::nan("");
    // Sorts by the stored code: none (-1), rating (0), estimated (1) in ascending order.
    case WORST_CAPACITY: return capacity_kind[row];
    default: return std::nan("");
  }
}

// Leaves an empty string for a bad row or column and for the N-1 cells of a branch without an N-1
// peak hour. Longer text is cut to fit size.
void worst_text(int row, int column, char* out, int size) {
  out[0] = '\0';
  if (row < 0 || row >= worst_row_count() || size <= 0) return;
  const Stress_Row& s = rows[row];
  const bool n1 = s.n1_peak_hour >= 0;
  switch (column) {
    case WORST_BRANCH: std::snprintf(out, size, "%d", s.branch); break;
    case WORST_FROM: std::snprintf(out, size, "%d", from_number[row]); break;
    case WORST_TO: std::snprintf(out, size, "%d", to_number[row]); break;
    case WORST_PEAK: std::snprintf(out, size, "%.1f", s.peak_pct); break;
    case WORST_PEAK_HOUR: std::snprintf(out, size, "%d", s.peak_hour); break;
    case WORST_HOURS_OVER: std::snprintf(out, size, "%d", s.hours_over); break;
    case WORST_N1_PEAK: if (n1) std::snprintf(out, size, "%.1f", s.n1_peak_pct); break;
    case WORST_N1_HOUR: if (n1) std::snprintf(out, size, "%d", s.n1_peak_hour); break;
    case WORST_OUTAGE:
      // A negative outage index beside a valid N-1 peak hour means no outage is behind the peak,
      // so the cell reads "none" instead of staying empty.
      if (n1 && s.n1_worst_outage >= 0) std::snprintf(out, size, "%d", s.n1_worst_outage);
      else if (n1) std::snprintf(out, size, "none");
      break;
    case WORST_CAPACITY:
      std::snprintf(out, size, "%s", capacity_kind[row] > 0 ? "estimated" : capacity_kind[row] == 0 ? "rating" : "none");
      break;
    default: break;
  }
}
