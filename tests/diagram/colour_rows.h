// A tiny network whose branches, one per row, hit every line of the diagrams' colour tables,
// and helpers that read a captured diagram back row by row.
#pragma once

#include <vector>

#include "tests/diagram/feedback.h"

// Rows in a 400 x 400 window, one diagram unit per pixel. Each branch runs horizontally from
// x 20.5 to 380.5 at its row's y, between two short vertical bus bars, with its marker at
// x 300.5 on the line. The current hour for interval mode is OVERLOAD_HOUR.
enum Row {
  PEAK_EXACTLY_70,     // 70.0 % at one hour, 10 % otherwise
  BELOW_70,            // 69.9 % all day
  SELECTED,            // selected_branch, 10 % all day
  HIDDEN_LEVEL_OVER,   // 69 kV class, 80 % at the current hour
  OVER_AT_THE_HOUR,    // 80 % at the current hour, 10 % otherwise
  ROW_COUNT
};
const int OVERLOAD_HOUR = 5;

float row_y(Row r);
const float MARKER_X = 300.5f;

// Builds the rows into the tables; bus k of row r is 2r + 1 (left) and 2r + 2 (right).
void build_colour_rows();

// Colours of the long horizontal segments of a row (the branch line), in capture order.
std::vector<Vertex> line_colours(const Captured& c, Row r);

// Filled shapes around the row's marker point reaching out to `radius` (a disc or a pie).
std::vector<Vertex> marker_fill(const Captured& c, Row r, float radius);
