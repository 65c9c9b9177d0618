// Small filled polygons drawn with fewer vertices, or as rectangles of whole pixels: same pixels.
#include "diagram/disc_outline.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

Window_Transform current_window_transform() {
  Window_Transform t;
  double mv[16], pr[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, t.viewport);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += pr[k * 4 + r] * mv[c * 4 + k];
      t.m[c * 4 + r] = s;
    }
  return t;
}

namespace {

constexpr double kMargin = 1.0 / 64.0;  // pixels; the renderer's rounding is 1/256 and finer

bool to_window(const Window_Transform& t, double x, double y, double* wx, double* wy) {
  const double* m = t.m;
  const double cx = m[0] * x + m[4] * y + m[12];
  const double cy = m[1] * x + m[5] * y + m[13];
  const double cw = m[3] * x + m[7] * y + m[15];
  if (!(cw > 0)) return false;
  *wx = t.viewport[0] + (cx / cw + 1.0) * 0.5 * t.viewport[2];
  *wy = t.viewport[1] + (cy / cw + 1.0) * 0.5 * t.viewport[3];
  return std::isfinite(*wx) && std::isfinite(*wy);
}

// A polygon's vertices in window pixels, their box and their signed area (positive:
// counter-clockwise), the closing edge included.
struct Window_Polygon {
  std::vector<double> x, y;
  double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300, area = 0;
};

// False where the view is not a plain 2-D one (no perspective, z plays no part), a vertex does
// not map to the window, or the polygon is more than max_pixels across.
bool window_polygon(const float* v, int n, const Window_Transform& t, double max_pixels,
                    Window_Polygon* p) {
  if (t.m[3] != 0 || t.m[7] != 0 || t.m[11] != 0 || t.m[15] != 1) return false;
  p->x.resize(n);
  p->y.resize(n);
  for (int k = 0; k < n; ++k) {
    if (!to_window(t, v[2 * k], v[2 * k + 1], &p->x[k], &p->y[k])) return false;
    p->min_x = std::min(p->min_x, p->x[k]);
    p->max_x = std::max(p->max_x, p->x[k]);
    p->min_y = std::min(p->min_y, p->y[k]);
    p->max_y = std::max(p->max_y, p->y[k]);
  }
  if (p->max_x - p->min_x > max_pixels || p->max_y - p->min_y > max_pixels) return false;
  for (int k = 0; k < n; ++k) {
    const int next = k + 1 < n ? k + 1 : 0;
    p->area += p->x[k] * p->y[next] - p->x[next] * p->y[k];
  }
  return true;
}

}  // namespace

std::vector<float> pixel_outline(const float* v, int n, const Window_Transform& t,
                                 double max_pixels) {
  std::vector<float> all(v, v + 2 * n);
  // The closing edge counts in the area too: a pie's fan does not end where it starts.
  Window_Polygon p;
  if (n < 4 || !window_polygon(v, n, t, max_pixels, &p)) return all;
  const std::vector<double>& wx = p.x;
  const std::vector<double>& wy = p.y;
  const double area = p.area;
  const double turn = area >= 0 ? 1.0 : -1.0;  // inside lies left of each edge when positive

  // May the chord a -> b replace the vertices between? The sliver it cuts off lies within the
  // box of the vertices a..b, on the outer side of the chord: no pixel centre may lie there or
  // within the margin of the chord.
  auto chord_ok = [&](int a, int b) {
    double x0 = wx[a], x1 = wx[a], y0 = wy[a], y1 = wy[a];
    for (int k = a + 1; k <= b; ++k) {
      x0 = std::min(x0, wx[k]);
      x1 = std::max(x1, wx[k]);
      y0 = std::min(y0, wy[k]);
      y1 = std::max(y1, wy[k]);
    }
    const double dx = wx[b] - wx[a], dy = wy[b] - wy[a];
    const double len = std::hypot(dx, dy);
    if (len < 1e-6) return false;
    for (double px = std::floor(x0 - kMargin - 0.5) + 0.5; px <= x1 + kMargin; px += 1.0)
      for (double py = std::floor(y0 - kMargin - 0.5) + 0.5; py <= y1 + kMargin; py += 1.0) {
        const double cross = dx * (py - wy[a]) - dy * (px - wx[a]);
        if (turn * cross < kMargin * len) return false;
      }
    return true;
  };

  std::vector<float> kept;
  kept.reserve(2 * n);
  kept.push_back(v[0]);
  kept.push_back(v[1]);
  int a = 0;
  const int longest = (n - 1) / 4;  // a quarter turn at most: the chord stays short
  for (int b = 2; b < n; ++b) {
    if (b - a <= longest && chord_ok(a, b)) continue;
    a = b - 1;
    kept.push_back(v[2 * a]);
    kept.push_back(v[2 * a + 1]);
  }
  kept.push_back(v[2 * (n - 1)]);
  kept.push_back(v[2 * (n - 1) + 1]);
  return kept;
}

namespace {

// An edge's line in window coordinates, scaled so that it gives a point's distance from the
// line, positive on the inner side (left of a -> b when turn is 1). None for an edge too short
// to have a direction.
struct Edge_Line {
  double nx = 0, ny = 0, c = 0;
  bool none = true;
};

Edge_Line edge_line(double xa, double ya, double xb, double yb, double turn) {
  Edge_Line e;
  const double dx = xb - xa, dy = yb - ya, len = std::hypot(dx, dy);
  if (len < 1e-9) return e;
  e.nx = -turn * dy / len;
  e.ny = turn * dx / len;
  e.c = turn * (dy * xa - dx * ya) / len;
  e.none = false;
  return e;
}

// Where a pixel centre lies against a convex polygon or triangle given by its edges: clear of
// every edge by the margin, beyond one of them by the margin, or too near an edge to say.
enum Side : unsigned char { kOut = 0, kIn = 1, kNear = 2 };

Side side_of(const Edge_Line* edges, int n, double px, double py) {
  Side s = kIn;
  for (int k = 0; k < n; ++k) {
    if (edges[k].none) continue;
    const double d = edges[k].nx * px + edges[k].ny * py + edges[k].c;
    if (d < -kMargin) return kOut;
    if (d < kMargin) s = kNear;
  }
  return s;
}

}  // namespace

// The renderer fills the polygon as the fan of triangles (0, k, k + 1), which share their edges
// without overlap: every lit pixel is lit by exactly one of them. A pixel whose centre lies clear
// inside the polygon is drawn by a rectangle; one too near the outline to say is left to the fan
// triangles that may light it, the polygon's own, so it comes out as the polygon would have it.
// A pixel that one of those triangles may or may not light brings in every other fan triangle
// that may light it, until none is left in doubt; the rectangles leave out every pixel the chosen
// triangles may light, so no pixel is drawn twice (blending and all). The rectangles are runs
// along a row, stretched over the rows above that repeat them, in drawing units whose window
// corners land on whole pixels.
bool append_pixel_rectangles(std::vector<unsigned char>& cells, int x0, int y0, int w, int h,
                             unsigned char lit, unsigned char taken, const Window_Transform& t,
                             std::vector<float>* out) {
  if (w < 0 || h < 0 || cells.size() < static_cast<size_t>(w) * h) return false;
  // Window pixels back to drawing units (an affine map in a plain 2-D view).
  const double* m = t.m;
  const double sx = 0.5 * t.viewport[2], sy = 0.5 * t.viewport[3];
  const double a = m[0] * sx, b = m[4] * sx, c = m[1] * sy, d = m[5] * sy;
  const double ex = t.viewport[0] + (m[12] + 1.0) * sx, ey = t.viewport[1] + (m[13] + 1.0) * sy;
  const double det = a * d - b * c;
  if (!(std::fabs(det) > 0) || !std::isfinite(det)) return false;
  auto cell = [&](int i, int j) -> unsigned char& { return cells[static_cast<size_t>(j) * w + i]; };
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (cell(i, j) != lit) continue;
      int i1 = i;
      while (i1 < w && cell(i1, j) == lit) ++i1;
      int j1 = j + 1;
      for (; j1 < h; ++j1) {
        bool whole = true;
        for (int k = i; k < i1 && whole; ++k) whole = cell(k, j1) == lit;
        if (!whole) break;
      }
      for (int r = j; r < j1; ++r)
        for (int k = i; k < i1; ++k) cell(k, r) = taken;
      const double X0 = x0 + i, Y0 = y0 + j, X1 = x0 + i1, Y1 = y0 + j1;
      const double corners[6][2] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y0}, {X1, Y1}, {X0, Y1}};
      for (const auto& q : corners) {
        const double qx = q[0] - ex, qy = q[1] - ey;
        const float ux = static_cast<float>((d * qx - b * qy) / det);
        const float uy = static_cast<float>((a * qy - c * qx) / det);
        const double bx = a * ux + b * uy + ex, by = c * ux + d * uy + ey;
        // Off by more than a small part of a pixel, the corner could move a pixel centre across.
        if (!(std::fabs(bx - q[0]) < 0.05 && std::fabs(by - q[1]) < 0.05)) return false;
        out->push_back(ux);
        out->push_back(uy);
      }
    }
  return true;
}

std::vector<float> pixel_rectangles(const float* v, int n, const Window_Transform& t,
                                    double max_pixels) {
  std::vector<float> out;
  Window_Polygon p;
  if (n < 3 || !window_polygon(v, n, t, max_pixels, &p)) return out;
  const std::vector<double>& wx = p.x;
  const std::vector<double>& wy = p.y;
  const double area = p.area, min_x = p.min_x, max_x = p.max_x, min_y = p.min_y, max_y = p.max_y;
  if (area == 0) return out;
  const double turn = area > 0 ? 1.0 : -1.0;
  const int x0 = static_cast<int>(std::floor(min_x)) - 1, y0 = static_cast<int>(std::floor(min_y)) - 1;
  const int w = static_cast<int>(std::ceil(max_x)) + 2 - x0, h = static_cast<int>(std::ceil(max_y)) + 2 - y0;
  const size_t pixels = static_cast<size_t>(w) * h;

  std::vector<Edge_Line> outline(n);
  for (int k = 0; k < n; ++k) {
    const int next = k + 1 < n ? k + 1 : 0;
    outline[k] = edge_line(wx[k], wy[k], wx[next], wy[next], turn);
  }
  std::vector<unsigned char> polygon(pixels);  // a Side per pixel
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      polygon[static_cast<size_t>(j) * w + i] = side_of(outline.data(), n, x0 + i + 0.5, y0 + j + 0.5);

  // Fan triangle k (vertices 0, k, k + 1) against a pixel that is not clear outside the polygon
  // (the triangles lie within it). A triangle too thin to have a side may still light a pixel
  // near it.
  const int fans = n - 2;
  struct Fan {
    Edge_Line edges[3];
    double x0, x1, y0, y1;  // box, widened by the margin
    bool thin;
  };
  std::vector<Fan> fan(fans + 1);
  for (int k = 1; k <= fans; ++k) {
    Fan& f = fan[k];
    const double twice = (wx[k] - wx[0]) * (wy[k + 1] - wy[0]) - (wx[k + 1] - wx[0]) * (wy[k] - wy[0]);
    const double spin = twice > 0 ? 1.0 : -1.0;
    f.edges[0] = edge_line(wx[0], wy[0], wx[k], wy[k], spin);
    f.edges[1] = edge_line(wx[k], wy[k], wx[k + 1], wy[k + 1], spin);
    f.edges[2] = edge_line(wx[k + 1], wy[k + 1], wx[0], wy[0], spin);
    f.thin = std::fabs(twice) < 1e-6;
    f.x0 = std::min({wx[0], wx[k], wx[k + 1]}) - kMargin;
    f.x1 = std::max({wx[0], wx[k], wx[k + 1]}) + kMargin;
    f.y0 = std::min({wy[0], wy[k], wy[k + 1]}) - kMargin;
    f.y1 = std::max({wy[0], wy[k], wy[k + 1]}) + kMargin;
  }
  // The pixels whose centres lie in a fan triangle's box.
  auto pixels_near = [&](int k, size_t* from, size_t* to, int* i0, int* i1) {
    const Fan& f = fan[k];
    *i0 = std::max(0, static_cast<int>(std::floor(f.x0 - 0.5)) - x0);
    *i1 = std::min(w - 1, static_cast<int>(std::ceil(f.x1 - 0.5)) - x0);
    const int j0 = std::max(0, static_cast<int>(std::floor(f.y0 - 0.5)) - y0);
    const int j1 = std::min(h - 1, static_cast<int>(std::ceil(f.y1 - 0.5)) - y0);
    *from = static_cast<size_t>(j0) * w;
    *to = j1 < j0 ? *from : static_cast<size_t>(j1 + 1) * w;
  };
  auto fan_side = [&](int k, size_t p) {
    const double px = x0 + static_cast<int>(p % w) + 0.5, py = y0 + static_cast<int>(p / w) + 0.5;
    const Fan& f = fan[k];
    if (polygon[p] == kOut || px < f.x0 || px > f.x1 || py < f.y0 || py > f.y1) return kOut;
    return f.thin ? kNear : side_of(f.edges, 3, px, py);
  };
  // Pixels left in doubt (near the outline, or near a chosen triangle's edge) bring in every
  // fan triangle that may light them.
  std::vector<unsigned char> chosen(fans + 1, 0), queued(pixels, 0);
  std::vector<size_t> doubtful;
  for (size_t p = 0; p < pixels; ++p)
    if (polygon[p] == kNear) doubtful.push_back(p), queued[p] = 1;
  while (!doubtful.empty()) {
    const size_t p = doubtful.back();
    doubtful.pop_back();
    for (int k = 1; k <= fans; ++k) {
      if (chosen[k] || fan_side(k, p) == kOut) continue;
      chosen[k] = 1;
      size_t from, to;
      int i0, i1;
      pixels_near(k, &from, &to, &i0, &i1);
      for (size_t row = from; row < to; row += w)
        for (size_t q = row + i0; q <= row + i1; ++q)
          if (!queued[q] && fan_side(k, q) == kNear) doubtful.push_back(q), queued[q] = 1;
    }
  }
  std::vector<unsigned char> lit(pixels, 0);
  for (size_t p = 0; p < pixels; ++p) lit[p] = polygon[p] == kIn;
  for (int k = 1; k <= fans; ++k) {
    if (!chosen[k]) continue;
    size_t from, to;
    int i0, i1;
    pixels_near(k, &from, &to, &i0, &i1);
    for (size_t row = from; row < to; row += w)
      for (size_t p = row + i0; p <= row + i1; ++p)
        if (lit[p] && fan_side(k, p) != kOut) lit[p] = 0;
  }

  if (!append_pixel_rectangles(lit, x0, y0, w, h, 1, 0, t, &out)) return std::vector<float>();
  // The chosen fan triangles, from the very floats the polygon is drawn with.
  for (int k = 1; k <= fans; ++k) {
    if (!chosen[k]) continue;
    for (int q : {0, k, k + 1}) {
      out.push_back(v[2 * q]);
      out.push_back(v[2 * q + 1]);
    }
  }
  return out;
}
