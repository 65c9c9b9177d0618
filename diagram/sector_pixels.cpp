// A pie's sector as whole-pixel rectangles, with the fan's own triangles where a pixel is in doubt.
#include "diagram/sector_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// Pixels; the renderer rounds vertices to 1/256 pixel and finer.
constexpr double kMargin = 1.0 / 64.0;

// Distance from p to the segment a b, in window pixels.
double distance_to_segment(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  double s = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0.0;
  s = std::min(1.0, std::max(0.0, s));
  return std::hypot(px - (ax + s * dx), py - (ay + s * dy));
}

}  // namespace

std::vector<float> sector_triangles(const std::vector<float>& fan, const Window_Transform& t,
                                    double max_pixels, const Lit_Pixels* also) {
  std::vector<float> out;
  const double* m = t.m;
  const int n = static_cast<int>(fan.size() / 2);
  if (n < 3 || m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) return out;
  // Drawing units to window pixels (an affine map in a plain 2-D view) and back.
  const double sx = 0.5 * t.viewport[2], sy = 0.5 * t.viewport[3];
  const double a = m[0] * sx, b = m[4] * sx, c = m[1] * sy, d = m[5] * sy;
  const double ex = t.viewport[0] + (m[12] + 1.0) * sx, ey = t.viewport[1] + (m[13] + 1.0) * sy;
  const double det = a * d - b * c;
  if (!(std::fabs(det) > 0) || !std::isfinite(det)) return out;
  std::vector<double> wx(n), wy(n);
  double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300;
  for (int k = 0; k < n; ++k) {
    wx[k] = a * fan[2 * k] + b * fan[2 * k + 1] + ex;
    wy[k] = c * fan[2 * k] + d * fan[2 * k + 1] + ey;
    if (!std::isfinite(wx[k]) || !std::isfinite(wy[k])) return out;
    min_x = std::min(min_x, wx[k]);
    max_x = std::max(max_x, wx[k]);
    min_y = std::min(min_y, wy[k]);
    max_y = std::max(max_y, wy[k]);
  }
  if (max_x - min_x > max_pixels || max_y - min_y > max_pixels) return out;

  // A whole disc's fan covers the polygon of its arc (the centre lies inside, and the edges from
  // the centre to where the arc starts and ends are one and the same, inside).
  const bool whole = n > 3 && fan[2] == fan[2 * (n - 1)] && fan[3] == fan[2 * (n - 1) + 1];
  const int first = whole ? 1 : 0;
  // The fan's triangles tile the polygon centre, arc, centre (they all turn the same way and the
  // arc goes round at most once), and share their inner edges exactly: a pixel whose centre lies
  // inside that polygon, clear of its edges, is lit; one outside, clear of its edges, is not.
  int x0 = static_cast<int>(std::floor(min_x)) - 1, y0 = static_cast<int>(std::floor(min_y)) - 1;
  int w = static_cast<int>(std::ceil(max_x)) + 2 - x0, h = static_cast<int>(std::ceil(max_y)) + 2 - y0;
  if (also && also->w > 0 && also->h > 0) {
    if (also->lit.size() != static_cast<std::size_t>(also->w) * also->h) return out;
    const int x1 = std::max(x0 + w, also->x0 + also->w), y1 = std::max(y0 + h, also->y0 + also->h);
    x0 = std::min(x0, also->x0);
    y0 = std::min(y0, also->y0);
    w = x1 - x0;
    h = y1 - y0;
  }
  enum { OUT, IN, DOUBT };
  std::vector<unsigned char> state(static_cast<std::size_t>(w) * h, OUT);
  // Pixel centres near an edge: only those in the edge's box, grown by the margin, can be.
  for (int k = first; k < n; ++k) {
    const int next = k + 1 < n ? k + 1 : first;  // the last edge closes back to the centre
    const int i0 = static_cast<int>(std::ceil(std::min(wx[k], wx[next]) - kMargin - 0.5)) - x0;
    const int i1 = static_cast<int>(std::floor(std::max(wx[k], wx[next]) + kMargin - 0.5)) - x0;
    const int j0 = static_cast<int>(std::ceil(std::min(wy[k], wy[next]) - kMargin - 0.5)) - y0;
    const int j1 = static_cast<int>(std::floor(std::max(wy[k], wy[next]) + kMargin - 0.5)) - y0;
    for (int j = std::max(j0, 0); j <= std::min(j1, h - 1); ++j)
      for (int i = std::max(i0, 0); i <= std::min(i1, w - 1); ++i)
        if (distance_to_segment(x0 + i + 0.5, y0 + j + 0.5, wx[k], wy[k], wx[next], wy[next]) <= kMargin)
          state[static_cast<std::size_t>(j) * w + i] = DOUBT;
  }
  // The others by their winding number: crossings of each row's line of centres, edges going up
  // counting +1, to the right of the centre.
  std::vector<std::pair<double, int>> crossings;
  for (int j = 0; j < h; ++j) {
    const double py = y0 + j + 0.5;
    crossings.clear();
    for (int k = first; k < n; ++k) {
      const int next = k + 1 < n ? k + 1 : first;
      if ((wy[k] <= py) == (wy[next] <= py)) continue;
      const double s = (py - wy[k]) / (wy[next] - wy[k]);
      crossings.emplace_back(wx[k] + s * (wx[next] - wx[k]), wy[next] > wy[k] ? 1 : -1);
    }
    for (int i = 0; i < w; ++i) {
      unsigned char& st = state[static_cast<std::size_t>(j) * w + i];
      if (st == DOUBT) continue;
      const double px = x0 + i + 0.5;
      int winding = 0;
      for (const auto& c : crossings)
        if (c.first > px) winding += c.second;
      if (winding != 0) st = IN;
    }
  }
  // Pixels lit anyway need no rectangle of the sector's nor a triangle to settle them.
  if (also)
    for (int j = 0; j < also->h; ++j)
      for (int i = 0; i < also->w; ++i)
        if (also->lit[static_cast<std::size_t>(j) * also->w + i])
          state[static_cast<std::size_t>(also->y0 - y0 + j) * w + (also->x0 - x0 + i)] = IN;
  std::vector<std::pair<double, double>> doubtful;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      if (state[static_cast<std::size_t>(j) * w + i] == DOUBT) doubtful.emplace_back(x0 + i + 0.5, y0 + j + 0.5);

  if (!append_pixel_rectangles(state, x0, y0, w, h, IN, OUT, t, &out)) return std::vector<float>();

  // A pixel in doubt is lit, or not, by whichever of the fan's triangles holds its centre: each
  // triangle that holds it or passes within the margin is drawn as the fan draws it, lighting
  // only the fan's pixels.
  for (int k = 1; k + 1 < n; ++k) {
    const int corner[3] = {0, k, k + 1};
    double area = 0;
    for (int e = 0; e < 3; ++e) {
      const int p = corner[e], q = corner[(e + 1) % 3];
      area += wx[p] * wy[q] - wx[q] * wy[p];
    }
    for (const auto& pt : doubtful) {
      bool near = false, inside = area != 0;
      for (int e = 0; e < 3; ++e) {
        const int p = corner[e], q = corner[(e + 1) % 3];
        near = near || distance_to_segment(pt.first, pt.second, wx[p], wy[p], wx[q], wy[q]) <= kMargin;
        const double cross = (wx[q] - wx[p]) * (pt.second - wy[p]) - (wy[q] - wy[p]) * (pt.first - wx[p]);
        inside = inside && (area > 0 ? cross > 0 : cross < 0);
      }
      if (near || inside) {
        for (int v : corner) {
          out.push_back(fan[2 * v]);
          out.push_back(fan[2 * v + 1]);
        }
        break;
      }
    }
  }
  return out;
}
