// The sizes of the diagram's symbols and texts that its layout must leave room for: the drawing
// (diagram/look.h) and the importer's layout (import/layout) read them here, so each is named once.
// Sizes in diagram units grow with the zoom; sizes in pixels stay the same on the screen.
#pragma once

namespace look {

// Bus bars: a line this wide in the overview; times the zoom and the symbol scale in the detail view.
constexpr float bar_width_px = 3.0f;

// Bus numbers: left of the bar's first end, their baseline a little below the bar.
constexpr float number_offset_px = 5.0f;          // overview: the number's left end before the bar
constexpr float detail_number_offset_px = 60.0f;  // detail: the same, divided by the zoom
constexpr float number_drop = 2.0f;               // diagram units below the bar
constexpr float digit_height_px = 7.0f;           // of the text font's digits above the baseline
constexpr float digit_width_px = 6.0f;            // of the text font's digits

// Generator symbol, in diagram units along the symbol (it points up before it is turned).
constexpr float generator_length = 34.5f;
constexpr float generator_circle_y = 20.5f;
constexpr float generator_circle_radius = 5.5f;
constexpr float generator_text_gap_px = 4.0f;    // circle to MW/MVAR texts
constexpr float generator_text_line_px = 12.0f;  // MW line to MVAR line
constexpr float generator_text_width_px = 80.0f; // the widest, "-123456 MVAR", and a little air
constexpr float generator_text_min_scale = 1.25f; // pixels per diagram unit from which they show

constexpr float equipment_length = 20.0f;  // the shortest symbol (load arrow, susceptance)
constexpr float shunt_length = 21.5f;      // the susceptance, its longest

// Transformer symbol on a branch's first leg: this far out of the bar, this long.
constexpr float transformer_at = 8.0f;
constexpr float transformer_length = 10.0f;

}  // namespace look
