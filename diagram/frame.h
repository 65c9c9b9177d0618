// A redraw's shapes gathered into arrays and drawn a layer at a time, with every text after all
// shapes: the software renderer pays for each draw call and state change, and a text drawn
// between shapes costs it far more than one drawn after them.
//
// Outside a frame (a test, a chart) each shape is drawn at once, in arrays of its own, and counted
// as drawn the slow way: the diagrams draw everything inside a frame.
#pragma once

// Drawing order, bottom first: what lies on top wins where shapes meet. Buses (bars and dots) and
// their equipment lie over the branch lines and discs, except those the overview draws after them.
enum Layer {
  LAYER_PIES,
  LAYER_MARKERS,
  LAYER_LINES,
  LAYER_BARS,
  LAYER_SYMBOLS,
  LAYER_MARKERS_OVER_BUSES,
  LAYER_LINES_OVER_BUSES,
  LAYER_ARROWS,
  LAYER_COUNT
};

// Starts gathering shapes in the current window's view.
void begin_frame();
// Draws what was gathered, then the texts, and starts afresh.
void end_frame();
bool frame_open();

// Pixels per diagram unit across the current view (of the open frame, or worked out now).
float pixels_per_unit();

// Shapes in diagram units (x y pairs) and a colour (r g b).
void add_strip(Layer layer, const float rgb[3], const float* xy, int n);      // 1-px line strip
void add_triangles(Layer layer, const float rgb[3], const float* xy, int n);  // n / 3 triangles
void add_fan(Layer layer, const float rgb[3], const float* xy, int n);        // fan about xy[0..1]
void add_bar(const float rgb[3], float width_px, const float ends[4]);        // wide line, LAYER_BARS
// A smooth point, LAYER_BARS; false (nothing added) where the driver draws none that large.
bool add_point(const float rgb[3], float size_px, float x, float y);
// Text with a GLUT bitmap font, its left end on the baseline at (x, y).
void add_text(const float rgb[3], float x, float y, const char* text, void* font);

// Claims the box of w_px x h_px pixels whose lower-left corner lies at diagram point (x, y) for a
// text of the open frame: false where it would overlap a text claimed before in the frame (the text
// is then left out, unreadable among the others). Outside a frame always true.
bool claim_text_box(float x, float y, float w_px, float h_px);

// Shapes drawn outside a frame since the program started: each one a draw call of its own.
long slow_shapes();
