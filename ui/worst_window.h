// The "Worst branches" window (key "w" in the main and detail windows and the overview): the
// day's branches in a table, worst first as `gridday-report stress` ranks them, sortable by any
// column; a click on a row shows that branch (ui/show_branch.h).
#pragma once

// Builds the window, or shows and raises it when it is open.
void open_worst_branches();

// Closes it for good (window and panel released); the next "w" builds it again, sorted as it was.
void close_worst_branches();

// What a row click does with the row's branch and the hour to show: set once at start-up by the
// code that wires the windows (the detail window it opens is built above this one).
void on_worst_branch_chosen(void (*show)(int branch, int hour));
