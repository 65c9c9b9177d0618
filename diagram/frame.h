// A redraw's shapes gathered into arrays and drawn a layer at a time, with every text after all
// shapes: the software renderer pays for each draw call and state change, and a text drawn
// between shapes costs it far more than one drawn after them.
//
// Outside a frame (a test, a chart) each shape is drawn at once, in arrays of its own, and counted
// as drawn the slow way: the diagrams draw everything inside a frame.
#pragma once

#include <string>
#include <vector>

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

// Labels: texts that give way. A label lists the places it may stand at, best first; when the
// frame ends, labels are placed from the highest rank down, each at the first of its places where
// its anchor (what it names) is in the window, and its box (its glyphs and a pixel of air round
// them) lies wholly in the window and meets no symbol and no label placed before it; one with no
// such place is left out. Symbols are every shape but the branch lines (layers
// LAYER_LINES and LAYER_LINES_OVER_BUSES). Outside a frame a label stands at its first place.
struct Label_Place {
  float x, y;    // an anchor, in diagram units
  float dx, dy;  // the left end of the label's last baseline from the anchor, in pixels
};
// One or two lines, the second line_px under the first, left-aligned (or right-aligned). At most 8
// places; dx is the left end of the widest line.
void add_label(const float rgb[3], float rank, const char* const* lines, int line_count, float line_px,
               bool right_aligned, const Label_Place* places, int place_count, void* font);
// The size of a label's box in pixels (glyphs of the diagram's fonts stand 8 px above their
// baseline), air not included.
void label_size(const char* const* lines, int line_count, float line_px, void* font, float* w, float* h);

// Marks the box of the n points xy (diagram units) as a symbol labels keep off, drawing nothing:
// for a symbol drawn in a line's layer (a transformer on its branch).
void add_symbol_box(const float* xy, int n);
// The same for a box in pixels from the viewport's lower-left corner (an overlay drawn after the frame).
void add_symbol_box_px(float x0, float y0, float x1, float y1);
// The bottom rows of the window that another window covers (the detail window's panel): labels of
// the frames begun from now on keep off them. 0 when nothing covers the window.
void cover_window_bottom(int rows_px);

// The texts the last frame drew, labels included, where it drew them: for checks of what a
// diagram shows.
struct Frame_Text {
  float x, y;  // the left end of the baseline, diagram units
  std::string text;
  void* font;
};
std::vector<Frame_Text> last_frame_texts();

// Shapes drawn outside a frame since the program started: each one a draw call of its own.
long slow_shapes();
