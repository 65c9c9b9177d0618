// The order both diagrams draw their branches in: least loaded first, so that the most loaded lie
// on top; and when a view is dense enough that the rest should go faint, under the buses.
//
//   sort_by_loading      the branches a diagram draws in its view, put in that order
//   dense_view           more branches than look::dense_view_branches to draw
//   faint_when_dense     whether a branch goes faint in a dense view
#pragma once

#include <vector>

// Puts the branches a diagram draws least loaded first (ties in index order): by the loading at
// the current hour in interval mode, by the day's highest in normal mode; a selection the diagram
// shows (selection_shown) on top.
void sort_by_loading(std::vector<int>& branches, bool selection_shown);

bool dense_view(const std::vector<int>& order);

// In a dense view, a branch neither overloaded at the hour (overloaded), nor reaching the
// threshold in the day (normal mode), nor a selection shown, is drawn faint.
bool faint_when_dense(int i, bool overloaded, bool selection_shown);
