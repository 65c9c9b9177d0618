// Shapes gathered per layer and colour, drawn with one call per run; labels placed among them
// (diagram/label_space.h) and drawn with the texts after every shape.
#define GL_GLEXT_PROTOTYPES
#include "diagram/frame.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "diagram/gl_context.h"
#include "diagram/label_space.h"

namespace {

// Shapes of one kind, colour and size, in one array.
struct Run {
  GLenum mode;
  float rgb[3];
  float size;                  // line width or point size in pixels; 0 for the rest
  std::vector<float> xy;
  std::vector<GLint> first;    // line strips: where each starts
  std::vector<GLsizei> count;  // and how many vertices it has
};

struct Text {
  float rgb[3];
  float x, y;
  void* font;
  std::string text;
};

constexpr int kMaxPlaces = 8;
constexpr float kGlyphHeightPx = 8;  // the fonts' glyphs stand this far above their baseline
constexpr float kLabelAirPx = 1;     // kept free round a label's glyphs (right of them the advance
                                     // of the last glyph already leaves it)

struct Label {
  float rgb[3];
  float rank;
  std::string lines[2];
  int line_count;
  float line_px;
  void* font;
  float w, h;  // pixels
  bool right_aligned;
  Label_Place places[kMaxPlaces];
  int place_count;
};

struct Frame {
  bool open = false;
  float scale = 0.0f;
  GLfloat to_window[16];  // projection x modelview
  GLint viewport[4];
  std::vector<Run> layers[LAYER_COUNT];  // kept between frames with their memory
  std::size_t used[LAYER_COUNT] = {};
  std::vector<Text> texts;
  std::size_t text_count = 0, last_text_count = 0;
  std::vector<Px_Box> symbols;  // the boxes of the shapes labels keep off
  std::vector<Label> labels;
  std::size_t label_count = 0;
  int covered_rows = 0;  // at the window's bottom, under another window
};

Frame& frame() {
  static Frame f;
  return f;
}

long slow = 0;

float scale_of_current_view() {
  GLfloat projection[16], modelview[16];
  GLint viewport[4];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // x of the window per diagram x, through both matrices (2-D views: no rotation between them)
  const float sx = projection[0] * modelview[0] + projection[4] * modelview[1];
  const float s = 0.5f * viewport[2] * (sx < 0 ? -sx : sx);
  return s;
}

// The current window's view into the frame: its scale, the diagram-to-window matrix, the viewport.
void load_view(Frame& f) {
  f.scale = scale_of_current_view();
  GLfloat projection[16], modelview[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetIntegerv(GL_VIEWPORT, f.viewport);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      f.to_window[c * 4 + r] = 0;
      for (int k = 0; k < 4; ++k) f.to_window[c * 4 + r] += projection[k * 4 + r] * modelview[c * 4 + k];
    }
}

// A diagram point in pixels from the viewport's lower-left corner.
void to_px(const Frame& f, float x, float y, float* px, float* py) {
  const GLfloat* m = f.to_window;
  *px = (m[0] * x + m[4] * y + m[12] + 1) * 0.5f * f.viewport[2];
  *py = (m[1] * x + m[5] * y + m[13] + 1) * 0.5f * f.viewport[3];
}

// Back from pixels to the diagram (2-D views: the matrix's upper-left 2 x 2 part inverted).
void from_px(const Frame& f, float px, float py, float* x, float* y) {
  const GLfloat* m = f.to_window;
  const float a = m[0] * 0.5f * f.viewport[2], b = m[4] * 0.5f * f.viewport[2];
  const float c = m[1] * 0.5f * f.viewport[3], d = m[5] * 0.5f * f.viewport[3];
  const float u = px - (m[12] + 1) * 0.5f * f.viewport[2], v = py - (m[13] + 1) * 0.5f * f.viewport[3];
  const float det = a * d - b * c;
  *x = det != 0 ? (d * u - b * v) / det : 0;
  *y = det != 0 ? (a * v - c * u) / det : 0;
}

// The box of the n points xy, grown by pad_x and pad_y pixels, as a symbol labels keep off;
// branch lines are not symbols.
void note_symbol(Layer layer, const float* xy, int n, float pad_x, float pad_y) {
  if (layer == LAYER_LINES || layer == LAYER_LINES_OVER_BUSES || n <= 0) return;
  Frame& f = frame();
  float x0 = xy[0], x1 = xy[0], y0 = xy[1], y1 = xy[1];
  for (int k = 1; k < n; ++k) {
    x0 = std::min(x0, xy[2 * k]);
    x1 = std::max(x1, xy[2 * k]);
    y0 = std::min(y0, xy[2 * k + 1]);
    y1 = std::max(y1, xy[2 * k + 1]);
  }
  float ax, ay, bx, by;
  to_px(f, x0, y0, &ax, &ay);
  to_px(f, x1, y1, &bx, &by);
  const Px_Box box{std::min(ax, bx) - pad_x, std::min(ay, by) - pad_y, std::max(ax, bx) + pad_x,
                   std::max(ay, by) + pad_y};
  if (std::isfinite(box.x0) && std::isfinite(box.y0) && std::isfinite(box.x1) && std::isfinite(box.y1))
    f.symbols.push_back(box);
}

void add_text_now(const float rgb[3], float x, float y, const std::string& text, void* font) {
  Frame& f = frame();
  if (f.text_count == f.texts.size()) f.texts.emplace_back();
  Text& t = f.texts[f.text_count++];
  std::memcpy(t.rgb, rgb, sizeof t.rgb);
  t.x = x;
  t.y = y;
  t.font = font;
  t.text = text;
}

// Where the labels go among the symbols: each placed label becomes texts of the frame.
void place_gathered_labels() {
  Frame& f = frame();
  if (f.label_count == 0) {
    f.symbols.clear();
    return;
  }
  std::vector<Label_Places> labels(f.label_count);
  std::vector<Px_Box> places;
  for (std::size_t i = 0; i < f.label_count; ++i) {
    const Label& l = f.labels[i];
    labels[i] = {l.rank, static_cast<int>(places.size()), l.place_count};
    for (int p = 0; p < l.place_count; ++p) {
      float ax, ay;
      to_px(f, l.places[p].x, l.places[p].y, &ax, &ay);
      const float left = ax + l.places[p].dx, base = ay + l.places[p].dy;
      // A label stands by what it names: with its anchor off the window it would name nothing seen.
      const bool seen = ax >= 0 && ay >= 0 && ax <= f.viewport[2] && ay <= f.viewport[3];
      places.push_back(seen ? Px_Box{left - kLabelAirPx, base - kLabelAirPx, left + l.w - kLabelAirPx,
                                     base + l.h + kLabelAirPx}
                            : Px_Box{-1, -1, -1, -1});  // wholly off the window: passed over
    }
  }
  const std::vector<int> chosen = place_labels(f.viewport[2], f.viewport[3], f.symbols, labels, places);
  for (std::size_t i = 0; i < f.label_count; ++i) {
    if (chosen[i] < 0) continue;
    const Label& l = f.labels[i];
    const Px_Box& b = places[chosen[i]];
    for (int n = 0; n < l.line_count; ++n) {
      float indent = 0, x, y;
      if (l.right_aligned) {
        const unsigned char* text = reinterpret_cast<const unsigned char*>(l.lines[n].c_str());
        indent = l.w - static_cast<float>(glutBitmapLength(l.font, text));
      }
      from_px(f, b.x0 + kLabelAirPx + indent, b.y0 + kLabelAirPx + (l.line_count - 1 - n) * l.line_px, &x, &y);
      add_text_now(l.rgb, x, y, l.lines[n], l.font);
    }
  }
  f.label_count = 0;
  f.symbols.clear();
}

Run& run_for(Layer layer, GLenum mode, const float rgb[3], float size) {
  Frame& f = frame();
  std::vector<Run>& runs = f.layers[layer];
  std::size_t& used = f.used[layer];
  for (std::size_t k = 0; k < used; ++k) {
    Run& r = runs[k];
    if (r.mode == mode && r.size == size && std::memcmp(r.rgb, rgb, sizeof r.rgb) == 0) return r;
  }
  if (used == runs.size()) runs.emplace_back();
  Run& r = runs[used++];
  r.mode = mode;
  std::memcpy(r.rgb, rgb, sizeof r.rgb);
  r.size = size;
  r.xy.clear();
  r.first.clear();
  r.count.clear();
  return r;
}

void draw_run(const Run& r) {
  if (r.xy.empty()) return;
  glColor3fv(r.rgb);
  glVertexPointer(2, GL_FLOAT, 0, r.xy.data());
  const GLsizei n = static_cast<GLsizei>(r.xy.size() / 2);
  switch (r.mode) {
    case GL_LINE_STRIP:
      glMultiDrawArrays(GL_LINE_STRIP, r.first.data(), r.count.data(),
                        static_cast<GLsizei>(r.first.size()));
      break;
    case GL_LINES:  // bus bars
      glLineWidth(r.size);
      glDrawArrays(GL_LINES, 0, n);
      glLineWidth(1.0f);
      break;
    case GL_POINTS: {  // bus dots: smoothed at their edges where the renderer does
      glPointSize(r.size);
      glEnable(GL_POINT_SMOOTH);
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
      glDrawArrays(GL_POINTS, 0, n);
      glDisable(GL_BLEND);
      glDisable(GL_POINT_SMOOTH);
      glPointSize(1.0f);
      break;
    }
    default:
      glDrawArrays(r.mode, 0, n);
      break;
  }
}

void draw_gathered() {
  Frame& f = frame();
  place_gathered_labels();
  glEnableClientState(GL_VERTEX_ARRAY);
  for (int layer = 0; layer < LAYER_COUNT; ++layer) {
    for (std::size_t k = 0; k < f.used[layer]; ++k) draw_run(f.layers[layer][k]);
    f.used[layer] = 0;
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  for (std::size_t k = 0; k < f.text_count; ++k) {
    const Text& t = f.texts[k];
    glColor3fv(t.rgb);
    glRasterPos2f(t.x, t.y);
    glutBitmapString(t.font, reinterpret_cast<const unsigned char*>(t.text.c_str()));
  }
  f.last_text_count = f.text_count;
  f.text_count = 0;
}

// Outside a frame a shape is gathered alone and drawn at once.
struct Alone {
  bool alone;
  Alone() : alone(!frame().open) {
    if (alone) {
      ++slow;
      frame().open = true;
      load_view(frame());
    }
  }
  ~Alone() {
    if (!alone) return;
    draw_gathered();
    frame().open = false;
  }
};

}  // namespace

void begin_frame() {
  Frame& f = frame();
  f.open = true;
  load_view(f);
  f.symbols.clear();
  f.label_count = 0;
  if (f.covered_rows > 0) f.symbols.push_back({0, 0, static_cast<float>(f.viewport[2]), static_cast<float>(f.covered_rows)});
  gl_context_facts();  // asked once per window, before any shape needs them
}

void end_frame() {
  draw_gathered();
  frame().open = false;
}

bool frame_open() { return frame().open; }

float pixels_per_unit() { return frame().open ? frame().scale : scale_of_current_view(); }

long slow_shapes() { return slow; }

void add_symbol_box(const float* xy, int n) {
  if (frame().open) note_symbol(LAYER_SYMBOLS, xy, n, 0.5f, 0.5f);
}

void cover_window_bottom(int rows_px) { frame().covered_rows = rows_px > 0 ? rows_px : 0; }

void add_symbol_box_px(float x0, float y0, float x1, float y1) {
  if (frame().open) frame().symbols.push_back({x0, y0, x1, y1});
}

std::vector<Frame_Text> last_frame_texts() {
  const Frame& f = frame();
  std::vector<Frame_Text> out;
  for (std::size_t k = 0; k < f.last_text_count && k < f.texts.size(); ++k)
    out.push_back({f.texts[k].x, f.texts[k].y, f.texts[k].text, f.texts[k].font});
  return out;
}

void add_strip(Layer layer, const float rgb[3], const float* xy, int n) {
  if (n < 2) return;
  Alone a;
  note_symbol(layer, xy, n, 0.5f, 0.5f);
  Run& r = run_for(layer, GL_LINE_STRIP, rgb, 0.0f);
  r.first.push_back(static_cast<GLint>(r.xy.size() / 2));
  r.count.push_back(n);
  r.xy.insert(r.xy.end(), xy, xy + 2 * n);
}

void add_triangles(Layer layer, const float rgb[3], const float* xy, int n) {
  if (n < 3) return;
  Alone a;
  note_symbol(layer, xy, n - n % 3, 0.5f, 0.5f);
  Run& r = run_for(layer, GL_TRIANGLES, rgb, 0.0f);
  r.xy.insert(r.xy.end(), xy, xy + 2 * (n - n % 3));
}

void add_fan(Layer layer, const float rgb[3], const float* xy, int n) {
  if (n < 3) return;
  Alone a;
  note_symbol(layer, xy, n, 0.5f, 0.5f);
  Run& r = run_for(layer, GL_TRIANGLES, rgb, 0.0f);
  for (int k = 1; k + 1 < n; ++k) {
    const float t[6] = {xy[0], xy[1], xy[2 * k], xy[2 * k + 1], xy[2 * k + 2], xy[2 * k + 3]};
    r.xy.insert(r.xy.end(), t, t + 6);
  }
}

void add_bar(const float rgb[3], float width_px, const float ends[4]) {
  Alone a;
  if (line_fits_driver(width_px)) {
    // A wide line grows across its minor axis only.
    const float dx = std::fabs(ends[2] - ends[0]), dy = std::fabs(ends[3] - ends[1]), half = 0.5f * width_px + 0.5f;
    note_symbol(LAYER_BARS, ends, 2, dx >= dy ? 0.5f : half, dx >= dy ? half : 0.5f);
    Run& r = run_for(LAYER_BARS, GL_LINES, rgb, width_px);
    r.xy.insert(r.xy.end(), ends, ends + 4);
    return;
  }
  // The parallelogram a wide line covers: its width across the minor axis.
  const float h = 0.5f * width_px / pixels_per_unit();
  const float dx = ends[2] - ends[0], dy = ends[3] - ends[1];
  const bool x_major = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const float ox = x_major ? 0 : h, oy = x_major ? h : 0;
  const float q[12] = {ends[0] - ox, ends[1] - oy, ends[2] - ox, ends[3] - oy, ends[2] + ox, ends[3] + oy,
                       ends[0] - ox, ends[1] - oy, ends[2] + ox, ends[3] + oy, ends[0] + ox, ends[1] + oy};
  add_triangles(LAYER_BARS, rgb, q, 6);
}

bool add_point(const float rgb[3], float size_px, float x, float y) {
  if (!point_fits_driver(size_px)) return false;
  Alone a;
  const float at[2] = {x, y};
  note_symbol(LAYER_BARS, at, 1, 0.5f * size_px, 0.5f * size_px);
  Run& r = run_for(LAYER_BARS, GL_POINTS, rgb, size_px);
  r.xy.push_back(x);
  r.xy.push_back(y);
  return true;
}

void add_text(const float rgb[3], float x, float y, const char* text, void* font) {
  if (!text) return;
  Alone a;
  add_text_now(rgb, x, y, text, font);
}

void label_size(const char* const* lines, int line_count, float line_px, void* font, float* w, float* h) {
  *w = 0;
  for (int n = 0; n < line_count; ++n)
    *w = std::max(*w, static_cast<float>(glutBitmapLength(font, reinterpret_cast<const unsigned char*>(lines[n]))));
  *h = kGlyphHeightPx + (line_count > 1 ? (line_count - 1) * line_px : 0.0f);
}

void add_label(const float rgb[3], float rank, const char* const* lines, int line_count, float line_px,
               bool right_aligned, const Label_Place* places, int place_count, void* font) {
  line_count = std::min(std::max(line_count, 0), 2);
  place_count = std::min(std::max(place_count, 0), kMaxPlaces);
  if (line_count == 0 || place_count == 0) return;
  for (int n = 0; n < line_count; ++n)
    if (!lines[n]) return;
  Alone a;
  Frame& f = frame();
  if (f.label_count == f.labels.size()) f.labels.emplace_back();
  Label& l = f.labels[f.label_count++];
  std::memcpy(l.rgb, rgb, sizeof l.rgb);
  l.rank = rank;
  l.line_count = line_count;
  l.line_px = line_px;
  l.right_aligned = right_aligned;
  l.font = font;
  for (int n = 0; n < line_count; ++n) l.lines[n] = lines[n];
  label_size(lines, line_count, line_px, font, &l.w, &l.h);
  std::copy(places, places + place_count, l.places);
  l.place_count = place_count;
}
