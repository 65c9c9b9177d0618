// The diagram tests' windows, views and feedback captures.
#include "tests/diagram/feedback.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace {

// The rectangle in diagram units and the viewport size in pixels that set_view stored last.
// capture maps positions back through it, so a projection changed by direct GL calls would give
// wrong coordinates.
struct View {
  float left, right, bottom, top;
  int w, h;
};
View current_view;

void no_display() {}

}  // namespace

void use_window(int w, int h, float x0, float y0) {
  // Keyed by size alone and kept for the whole run: a second call with the same size but another
  // x0, y0 reuses the window and only moves the view.
  static std::map<std::pair<int, int>, int> windows;
  auto key = std::make_pair(w, h);
  auto found = windows.find(key);
  if (found == windows.end()) {
    int id = support::open_window("diagram test", 0, 0, w, h, no_display);
    found = windows.emplace(key, id).first;
  }
  // The window comes first because the GL calls below act on the current window's context, and the
  // viewport precedes set_view, which reads its size back.
  glutSetWindow(found->second);
  glViewport(0, 0, w, h);
  current_view.w = w;
  current_view.h = h;
  set_view(x0, x0 + w, y0, y0 + h);
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
}

void set_view(float left, float right, float bottom, float top) {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  current_view = {left, right, bottom, top, vp[2], vp[3]};
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(left, right, bottom, top);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void clear_white() {
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor3f(0, 0, 0);
  glLineWidth(1);
  glPointSize(1);
  glDisable(GL_BLEND);
}

Captured capture(const std::function<void()>& draw) {
  // Allocated once and shared by all captures. A line takes 1 + 2 * 7 = 15 values, so about
  // 279,000 lines fit.
  static std::vector<GLfloat> buffer(4 << 20);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  // Leaving feedback mode returns how many values were written, or a negative number when they did
  // not fit.
  GLint n = glRenderMode(GL_RENDER);
  if (n < 0) throw std::runtime_error("feedback buffer overflow");

  const View& v = current_view;
  auto vertex = [&](const GLfloat* f) {
    Vertex out;
    // With a view of 0..20000 on 400 pixels, window x 100 becomes 0 + 100 * 20000 / 400 = 5000.
    // This relies on a viewport starting at pixel (0, 0), as use_window sets it.
    out.x = v.left + f[0] * (v.right - v.left) / v.w;
    out.y = v.bottom + f[1] * (v.top - v.bottom) / v.h;
    out.r = f[3];
    out.g = f[4];
    out.b = f[5];
    return out;
  };
  const int stride = 7;  // x, y, z, r, g, b, a
  Captured c;
  // Records differ in length, so each case moves k past its own values; a wrong step would read a
  // coordinate as the next token.
  for (GLint k = 0; k < n;) {
    int token = static_cast<int>(buffer[k++]);
    switch (token) {
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN:
        c.segments.push_back({vertex(&buffer[k]), vertex(&buffer[k + stride])});
        k += 2 * stride;
        break;
      case GL_POLYGON_TOKEN: {
        // The vertex count comes before the vertices, so a triangle takes 1 + 1 + 3 * 7 = 23
        // values.
        int count = static_cast<int>(buffer[k++]);
        std::vector<Vertex> poly;
        for (int m = 0; m < count; ++m, k += stride) poly.push_back(vertex(&buffer[k]));
        c.polygons.push_back(poly);
        break;
      }
      case GL_POINT_TOKEN:
        c.points.push_back(vertex(&buffer[k]));
        k += stride;
        break;
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN:
        c.bitmaps.push_back(vertex(&buffer[k]));
        k += stride;
        break;
      case GL_PASS_THROUGH_TOKEN:
        // A pass-through marker carries one value and no vertex.
        k += 1;
        break;
      default:
        throw std::runtime_error("unknown feedback token");
    }
  }
  return c;
}

bool near(float x1, float y1, float x2, float y2, float tol) {
  return std::fabs(x1 - x2) <= tol && std::fabs(y1 - y2) <= tol;
}

const Vertex* segment_joining(const Captured& c, float x1, float y1, float x2, float y2, float tol) {
  for (const Segment& s : c.segments) {
    if (near(s.a.x, s.a.y, x1, y1, tol) && near(s.b.x, s.b.y, x2, y2, tol)) return &s.a;
    // A reversed match still returns the segment's own first vertex, which then lies at (x2, y2).
    // The pointer is into c and lasts only as long as its segments do.
    if (near(s.a.x, s.a.y, x2, y2, tol) && near(s.b.x, s.b.y, x1, y1, tol)) return &s.a;
  }
  return nullptr;
}

bool has_segment(const Captured& c, float x1, float y1, float x2, float y2, float tol) {
  return segment_joining(c, x1, y1, x2, y2, tol) != nullptr;
}

std::vector<Segment> segments_in(const Captured& c, float x0, float y0, float x1, float y1) {
  std::vector<Segment> out;
  auto in = [&](const Vertex& p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
  // Nothing is clipped: a segment crossing the rectangle with one end outside is dropped.
  for (const Segment& s : c.segments)
    if (in(s.a) && in(s.b)) out.push_back(s);
  return out;
}

bool colour_is(const Vertex& v, const float rgb[3]) {
  return std::fabs(v.r - rgb[0]) < 1e-3f && std::fabs(v.g - rgb[1]) < 1e-3f &&
         std::fabs(v.b - rgb[2]) < 1e-3f;
}
