// The rows of the "Worst branches" list: every branch as `gridday-report stress` ranks it (worst
// first), from the day's results as they stand: the base loading of every hour, the N-1 of the
// hours screened so far. The rows are remade only when those results change (a what-if, "Undo",
// a screening stored), and the table sorts again only then.
//
//   Worst_Column                the list's columns
//   worst_row_count, worst_row  the rows, in ranking order
//   worst_row_of_branch         where a branch stands in it
//   sync_worst_branches         the table and its status line in step with the results
//   worst_key, worst_text       what the table reads, by row and column
#pragma once

#include "security/stress.h"

enum Worst_Column {
  WORST_BRANCH,       // the branch's index
  WORST_FROM,         // its ends, by the numbers the diagram shows
  WORST_TO,
  WORST_PEAK,         // base peak loading, %
  WORST_PEAK_HOUR,
  WORST_HOURS_OVER,   // hours at or above the overload mark (70 %)
  WORST_N1_PEAK,      // N-1 peak loading, % (empty until an hour is screened)
  WORST_N1_HOUR,
  WORST_OUTAGE,       // the outage behind it ("none" when no outage raises the flow)
  WORST_CAPACITY,     // "rating", "estimated" (rating 0, a capacity all the same) or "none"
  WORST_COLUMNS
};

// Column titles, widths (pixels) and whether a first click sorts largest first.
struct Worst_Column_Look {
  const char* title;
  int width;
  bool right_aligned;
  bool largest_first;
};
const Worst_Column_Look& worst_column_look(int column);

int worst_row_count();
// Row r of the ranking (0: the worst branch); the ranking's rows are the table's rows.
const Stress_Row& worst_row(int r);
int worst_row_of_branch(int k);  // -1 when the branch is not listed

// The hour a row click shows: in the N-1 view the row's N-1 peak hour (when screened), else its
// base peak hour.
int worst_hour_to_show(int r);

// Remakes the rows when the results changed, hands them to the table (the branch chosen before
// stays chosen) and writes the status line. Cheap when nothing changed; does nothing while the
// window is closed.
void sync_worst_branches();

double worst_key(int row, int column);
void worst_text(int row, int column, char* out, int size);
