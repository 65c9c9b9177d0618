// Shapes gathered per layer and colour, drawn with one call per run.
#define GL_GLEXT_PROTOTYPES
#include "diagram/frame.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "diagram/gl_context.h"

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

constexpr int kTextCellPx = 4;  // texts claim the screen in cells of this many pixels a side

struct Frame {
  bool open = false;
  float scale = 0.0f;
  GLfloat to_window[16];  // projection x modelview
  GLint viewport[4];
  int columns = 0, rows = 0;
  std::vector<unsigned char> taken;  // text cells claimed, rows from the bottom
  std::vector<Run> layers[LAYER_COUNT];  // kept between frames with their memory
  std::size_t used[LAYER_COUNT] = {};
  std::vector<Text> texts;
  std::size_t text_count = 0;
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
  f.text_count = 0;
}

// Outside a frame a shape is gathered alone and drawn at once.
struct Alone {
  bool alone;
  Alone() : alone(!frame().open) {
    if (alone) {
      ++slow;
      frame().open = true;
      frame().scale = scale_of_current_view();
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
  f.columns = f.viewport[2] > 0 ? f.viewport[2] / kTextCellPx + 1 : 0;
  f.rows = f.viewport[3] > 0 ? f.viewport[3] / kTextCellPx + 1 : 0;
  f.taken.assign(static_cast<std::size_t>(f.columns) * f.rows, 0);
  gl_context_facts();  // asked once per window, before any shape needs them
}

void end_frame() {
  draw_gathered();
  frame().open = false;
}

bool frame_open() { return frame().open; }

float pixels_per_unit() { return frame().open ? frame().scale : scale_of_current_view(); }

long slow_shapes() { return slow; }

bool claim_text_box(float x, float y, float w_px, float h_px) {
  Frame& f = frame();
  if (!f.open || f.columns == 0) return true;
  const GLfloat* m = f.to_window;
  const float wx = f.viewport[0] + (m[0] * x + m[4] * y + m[12] + 1) * 0.5f * f.viewport[2];
  const float wy = f.viewport[1] + (m[1] * x + m[5] * y + m[13] + 1) * 0.5f * f.viewport[3];
  const int c0 = static_cast<int>(std::floor((wx - f.viewport[0]) / kTextCellPx));
  const int r0 = static_cast<int>(std::floor((wy - f.viewport[1]) / kTextCellPx));
  const int c1 = static_cast<int>(std::floor((wx - f.viewport[0] + w_px) / kTextCellPx));
  const int r1 = static_cast<int>(std::floor((wy - f.viewport[1] + h_px) / kTextCellPx));
  if (c1 < 0 || r1 < 0 || c0 >= f.columns || r0 >= f.rows) return true;  // off the screen
  const int ca = std::max(c0, 0), cb = std::min(c1, f.columns - 1);
  const int ra = std::max(r0, 0), rb = std::min(r1, f.rows - 1);
  for (int r = ra; r <= rb; ++r)
    for (int c = ca; c <= cb; ++c)
      if (f.taken[static_cast<std::size_t>(r) * f.columns + c]) return false;
  for (int r = ra; r <= rb; ++r)
    for (int c = ca; c <= cb; ++c) f.taken[static_cast<std::size_t>(r) * f.columns + c] = 1;
  return true;
}

void add_strip(Layer layer, const float rgb[3], const float* xy, int n) {
  if (n < 2) return;
  Alone a;
  Run& r = run_for(layer, GL_LINE_STRIP, rgb, 0.0f);
  r.first.push_back(static_cast<GLint>(r.xy.size() / 2));
  r.count.push_back(n);
  r.xy.insert(r.xy.end(), xy, xy + 2 * n);
}

void add_triangles(Layer layer, const float rgb[3], const float* xy, int n) {
  if (n < 3) return;
  Alone a;
  Run& r = run_for(layer, GL_TRIANGLES, rgb, 0.0f);
  r.xy.insert(r.xy.end(), xy, xy + 2 * (n - n % 3));
}

void add_fan(Layer layer, const float rgb[3], const float* xy, int n) {
  if (n < 3) return;
  Alone a;
  Run& r = run_for(layer, GL_TRIANGLES, rgb, 0.0f);
  for (int k = 1; k + 1 < n; ++k) {
    const float t[6] = {xy[0], xy[1], xy[2 * k], xy[2 * k + 1], xy[2 * k + 2], xy[2 * k + 3]};
    r.xy.insert(r.xy.end(), t, t + 6);
  }
}

void add_bar(const float rgb[3], float width_px, const float ends[4]) {
  Alone a;
  if (line_fits_driver(width_px)) {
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
  Run& r = run_for(LAYER_BARS, GL_POINTS, rgb, size_px);
  r.xy.push_back(x);
  r.xy.push_back(y);
  return true;
}

void add_text(const float rgb[3], float x, float y, const char* text, void* font) {
  if (!text) return;
  Alone a;
  Frame& f = frame();
  if (f.text_count == f.texts.size()) f.texts.emplace_back();
  Text& t = f.texts[f.text_count++];
  std::memcpy(t.rgb, rgb, sizeof t.rgb);
  t.x = x;
  t.y = y;
  t.font = font;
  t.text = text;
}
