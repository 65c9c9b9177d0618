#include "diagram/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "diagram/look.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Up to pixel rounding, a regular polygon of n sides and radius r lies within r (1 - cos(pi / n))
// of the circle.
constexpr double kStrayPx = 1.0 / 16.0;
// Circles of a few pixels: their outline's pixels depend on where each side crosses a pixel,
// which fewer sides move.
constexpr int kFewestSides = 24;

// Points on the circle of radius r about (cx, cy) from angle a0 to a1 (radians), in steps no
// longer than one side of an n-gon, both ends included.
void arc(std::vector<float>& out, int n, double r, double cx, double cy, double a0, double a1) {
  const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (2 * kPi) * n - 1e-9)));
  for (int k = 0; k <= steps; ++k) {
    const double a = a0 + (a1 - a0) * k / steps;
    out.push_back(static_cast<float>(cx + r * std::cos(a)));
    out.push_back(static_cast<float>(cy + r * std::sin(a)));
  }
}

std::vector<float>& scratch() {
  static std::vector<float> v;
  v.clear();
  return v;
}

int sides_for(float radius) { return circle_sides(radius * pixels_per_unit()); }

}  // namespace

float marker_radius(float radius) {
  const float scale = pixels_per_unit();
  const float least = scale > 0 ? look::smallest_readable_px / scale : radius;
  return radius > least ? radius : least;
}

int circle_sides(float radius_px) {
  if (!(radius_px > kStrayPx)) return kFewestSides;
  const double n = kPi / std::acos(1.0 - kStrayPx / radius_px);
  const int sides = 4 * static_cast<int>(std::ceil(n / 4));
  return sides < kFewestSides ? kFewestSides : sides > 720 ? 720 : sides;
}

void add_disc(Layer layer, const float rgb[3], float radius, float cx, float cy) {
  std::vector<float>& v = scratch();
  v.push_back(cx);
  v.push_back(cy);
  arc(v, sides_for(radius), radius, cx, cy, 0, 2 * kPi);
  add_fan(layer, rgb, v.data(), static_cast<int>(v.size() / 2));
}

void add_dot(const float rgb[3], float size_px, float x, float y) {
  if (!add_point(rgb, size_px, x, y)) add_disc(LAYER_BARS, rgb, 0.5f * size_px / pixels_per_unit(), x, y);
}

void add_circle_outline(Layer layer, const float rgb[3], float radius, float cx, float cy) {
  std::vector<float>& v = scratch();
  arc(v, sides_for(radius), radius, cx, cy, 0, 2 * kPi);
  add_strip(layer, rgb, v.data(), static_cast<int>(v.size() / 2));
}

void add_pie(const float rgb[3], float radius, float cx, float cy, float percent) {
  const double share = !(percent > 0) ? 0.0 : percent >= 100 ? 1.0 : percent / 100.0;
  const double sweep = 2 * kPi * share;
  const int n = sides_for(radius);
  if (share >= 1.0) {
    add_disc(LAYER_PIES, rgb, radius, cx, cy);
    return;
  }
  if (share <= 0.0) {
    add_circle_outline(LAYER_PIES, rgb, radius, cx, cy);
    return;
  }
  std::vector<float>& v = scratch();
  v.push_back(cx);
  v.push_back(cy);
  arc(v, n, radius, cx, cy, 0, sweep);
  add_fan(LAYER_PIES, rgb, v.data(), static_cast<int>(v.size() / 2));
  // The rest in outline: centre, round the unloaded arc, back to the centre.
  v.clear();
  v.push_back(cx);
  v.push_back(cy);
  arc(v, n, radius, cx, cy, sweep, 2 * kPi);
  v.push_back(cx);
  v.push_back(cy);
  add_strip(LAYER_PIES, rgb, v.data(), static_cast<int>(v.size() / 2));
}
