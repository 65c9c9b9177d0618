// How large the diagram's symbols are drawn for the network in the tables. Symbol sizes
// (model/symbol_sizes.h, diagram/look.h) are made for bars of full_size_bar units or longer, as
// the bundled network has; a dense imported network has shorter bars, and its symbols, bar
// widths and markers shrink with them, so that they keep their proportions to the bars and lines
// at every zoom. The zoom goes on further, in larger steps, by the same factor.
//
//   symbol_scale          diagram units per symbol unit: 1, or less for short bars
//   symbol_scale_for      the factor a set of bars asks for
//   update_symbol_scale   sets symbol_scale from the buses now in the tables
//   zoom_limit            the largest zoom: zf_max, divided by symbol_scale
//   zoom_step             zf_inc, divided by symbol_scale
//   zoom_key_step         "=", "-" and the right button: zoom_step on a network the database does
//                         not name (the bundled one), zoom_factor times on an imported one
//   zoom_wheel_step       a wheel notch: zoom_factor times on every network
#pragma once

#include "model/state.h"

extern float symbol_scale;

constexpr float full_size_bar = 40.0f;  // diagram units

// The median length of the bars (dots left out) over full_size_bar, at most 1; 1 without bars.
float symbol_scale_for(const Bus_Graphic* buses, int count);

void update_symbol_scale();

float zoom_limit();
float zoom_step();

// One step multiplies (in) or divides (out) the zoom by this: each step shows as much more, or
// less, of the network, whatever the zoom, so the view keeps its place.
constexpr float zoom_factor = 1.25f;

// The zoom one step from z, in (direction > 0) or out, kept within zf_min and zoom_limit().
float zoom_key_step(float z, int direction);
float zoom_wheel_step(float z, int direction);
