// How the diagrams' symbols look: each size and colour named here once. Sizes in diagram units
// grow with the zoom; sizes in pixels stay the same on the screen.
#pragma once

#include "model/state.h"
#include "model/symbol_sizes.h"

namespace look {

// Buses: a bar (or a dot where its ends meet) and its number, left of its first end.
constexpr float bar_width_px = 3.0f;         // overview; times the zoom in the detail view
constexpr float dot_size_px = 2.5f;          // overview
constexpr float detail_dot_size_px = 2.0f;   // times the zoom in the detail view

// Overload markers, in diagram units: discs in the overview, pie charts in the detail view.
constexpr float disc_radius = 15.0f;
constexpr float pie_radius = 10.0f;
constexpr float label_gap_px = 3.0f;  // between a pie and its label

// Flow arrows, in pixels whatever the zoom.
constexpr float arrow_length_px = 14.0f;
constexpr float arrow_half_width_px = 5.0f;

// The N-1 legend: a strip at the top of a diagram window, which the overview leaves free.
constexpr int legend_strip_px = 24;
constexpr int legend_margin_px = 6;

// Shapes and texts smaller than this on the screen cannot be read and are left out.
constexpr float smallest_readable_px = 3.0f;

// Fonts: bus numbers, labels and read-outs.
void* text_font();

// Colours: the settings' own, plus black for arrows and texts of the N-1 legend.
inline const float* bus() { return bus_color; }
inline const float* overload() { return problem_branch_color; }
inline const float* text() { return text_color; }
constexpr float black[3] = {0, 0, 0};
constexpr float white[3] = {1, 1, 1};
constexpr float selected[3] = {0, 1, 0};
constexpr float loaded[3] = {1, 0, 0};     // normal mode: overloaded at some hour of the day
constexpr float unloaded[3] = {0, 0, 1};   // normal mode: never overloaded
constexpr float no_capacity[3] = {0.55f, 0.55f, 0.55f};  // a branch without capacity: no loading to show

}  // namespace look
