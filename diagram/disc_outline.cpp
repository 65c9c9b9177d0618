// Small filled polygons drawn with fewer vertices, or as rectangles of whole pixels: same pixels.
#include "diagram/disc_outline.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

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

}  // namespace

std::vector<float> pixel_outline(const float* v, int n, const Window_Transform& t,
                                 double max_pixels) {
  std::vector<float> all(v, v + 2 * n);
  // A plain 2-D view only: no perspective, and z plays no part.
  if (n < 4 || t.m[3] != 0 || t.m[7] != 0 || t.m[11] != 0 || t.m[15] != 1) return all;
  std::vector<double> wx(n), wy(n);
  double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300, area = 0;
  for (int k = 0; k < n; ++k) {
    if (!to_window(t, v[2 * k], v[2 * k + 1], &wx[k], &wy[k])) return all;
    min_x = std::min(min_x, wx[k]);
    max_x = std::max(max_x, wx[k]);
    min_y = std::min(min_y, wy[k]);
    max_y = std::max(max_y, wy[k]);
  }
  if (max_x - min_x > max_pixels || max_y - min_y > max_pixels) return all;
  // The closing edge counts too: a pie's fan does not end where it starts.
  for (int k = 0; k < n; ++k) {
    const int next = k + 1 < n ? k + 1 : 0;
    area += wx[k] * wy[next] - wx[next] * wy[k];
  }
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

// A pixel is lit when its centre lies inside the polygon; each centre is settled against every
// edge with the same margin as above, and none may be left in doubt. The lit pixels become
// rectangles (runs along a row, stretched over the rows above that repeat them), drawn in
// drawing units whose window corners land on whole pixels.
std::vector<float> pixel_rectangles(const float* v, int n, const Window_Transform& t,
                                    double max_pixels) {
  std::vector<float> out;
  const double* m = t.m;
  if (n < 3 || m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) return out;
  std::vector<double> wx(n), wy(n);
  double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300, area = 0;
  for (int k = 0; k < n; ++k) {
    if (!to_window(t, v[2 * k], v[2 * k + 1], &wx[k], &wy[k])) return out;
    min_x = std::min(min_x, wx[k]);
    max_x = std::max(max_x, wx[k]);
    min_y = std::min(min_y, wy[k]);
    max_y = std::max(max_y, wy[k]);
  }
  if (max_x - min_x > max_pixels || max_y - min_y > max_pixels) return out;
  for (int k = 0; k < n; ++k) {
    const int next = k + 1 < n ? k + 1 : 0;
    area += wx[k] * wy[next] - wx[next] * wy[k];
  }
  if (area == 0) return out;
  const double turn = area > 0 ? 1.0 : -1.0;
  const int x0 = static_cast<int>(std::floor(min_x)) - 1, y0 = static_cast<int>(std::floor(min_y)) - 1;
  const int w = static_cast<int>(std::ceil(max_x)) + 2 - x0, h = static_cast<int>(std::ceil(max_y)) + 2 - y0;
  std::vector<unsigned char> lit(static_cast<size_t>(w) * h, 0);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const double px = x0 + i + 0.5, py = y0 + j + 0.5;
      bool inside = true, outside = false;
      for (int k = 0; k < n && !outside; ++k) {
        const int next = k + 1 < n ? k + 1 : 0;
        const double dx = wx[next] - wx[k], dy = wy[next] - wy[k];
        const double len = std::hypot(dx, dy);
        if (len < 1e-9) continue;
        const double d = turn * (dx * (py - wy[k]) - dy * (px - wx[k])) / len;
        if (d < -kMargin) outside = true;
        else if (d < kMargin) inside = false;
      }
      if (outside) continue;
      if (!inside) return std::vector<float>();  // too near an edge to say
      lit[static_cast<size_t>(j) * w + i] = 1;
    }
  // Window pixels back to drawing units.
  const double sx = 0.5 * t.viewport[2], sy = 0.5 * t.viewport[3];
  const double a = m[0] * sx, b = m[4] * sx, c = m[1] * sy, d = m[5] * sy;
  const double ex = t.viewport[0] + (m[12] + 1.0) * sx, ey = t.viewport[1] + (m[13] + 1.0) * sy;
  const double det = a * d - b * c;
  if (!(std::fabs(det) > 0) || !std::isfinite(det)) return std::vector<float>();
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (!lit[static_cast<size_t>(j) * w + i]) continue;
      int i1 = i;
      while (i1 < w && lit[static_cast<size_t>(j) * w + i1]) ++i1;
      int j1 = j + 1;
      for (; j1 < h; ++j1) {
        bool whole = true;
        for (int k = i; k < i1 && whole; ++k) whole = lit[static_cast<size_t>(j1) * w + k] != 0;
        if (!whole) break;
      }
      for (int r = j; r < j1; ++r)
        for (int k = i; k < i1; ++k) lit[static_cast<size_t>(r) * w + k] = 0;
      const double X0 = x0 + i, Y0 = y0 + j, X1 = x0 + i1, Y1 = y0 + j1;
      const double corners[6][2] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y0}, {X1, Y1}, {X0, Y1}};
      for (const auto& q : corners) {
        const double px = q[0] - ex, py = q[1] - ey;
        const float ux = static_cast<float>((d * px - b * py) / det);
        const float uy = static_cast<float>((a * py - c * px) / det);
        const double bx = a * ux + b * uy + ex, by = c * ux + d * uy + ey;
        if (!(std::fabs(bx - q[0]) < 0.05 && std::fabs(by - q[1]) < 0.05)) return std::vector<float>();
        out.push_back(ux);
        out.push_back(uy);
      }
    }
  return out;
}
