// How the diagrams' symbols look: each size and colour named here once. Sizes in diagram units
// grow with the zoom; sizes in pixels stay the same on the screen.
#pragma once

#include "model/state.h"
#include "model/symbol_sizes.h"

namespace look {

// Buses: a bar (or a dot where its ends meet) and its number, left of its first end.
constexpr float dot_size_px = 2.5f;          // overview
constexpr float detail_dot_size_px = 2.0f;   // times the zoom in the detail view

// Overload markers, in diagram units: discs in the overview, pie charts in the detail view.
constexpr float disc_radius = 15.0f;
constexpr float pie_radius = 10.0f;
constexpr float label_gap_px = 3.0f;  // between a pie and its label

// Labels give way to each other by rank: loading labels (a pie's percentage, with the outage
// that causes it in the N-1 view) rank by their loading in percent, above every bus number, which
// ranks above every generator's MW/MVAR texts.
constexpr float rank_bus_number = -1e30f;
constexpr float rank_generator_texts = -2e30f;
constexpr float label_line_px = generator_text_line_px;  // between the lines of a two-line label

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

// A dense view (more branches drawn than this) draws its buses and the branches that are not
// overloaded faint, under the overloaded ones: the trouble stands out among thousands of lines.
constexpr int dense_view_branches = 2000;
constexpr float faint_share = 0.6f;  // how far towards white a faint colour goes
inline void faint(const float rgb[3], float out[3]) {
  for (int c = 0; c < 3; ++c) out[c] = rgb[c] + (1.0f - rgb[c]) * faint_share;
}

}  // namespace look
