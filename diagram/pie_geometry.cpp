// A pie's partial disks vertex for vertex as GLU makes them: single-precision angles, sines and
// products, at most 239 slices, and GLU's handling of negative and overlong sweeps.
#include "diagram/pie_geometry.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMostSlices = 239;  // GLU keeps 240 sines

// With drawn false the caches stay empty, and both callers return before indexing them; otherwise
// each holds slices + 1 entries, one per slice boundary.
struct Disk_Setup {
  bool drawn = false;
  int slices = 0;
  double sweep = 0;
  std::vector<float> sin_cache, cos_cache;
};

Disk_Setup setup(double radius, int slices, double start, double sweep) {
  Disk_Setup d;
  if (slices > kMostSlices) slices = kMostSlices;
  // Written as a negated comparison so that a NaN radius is turned away too.
  if (slices < 2 || !(radius > 0.0)) return d;
  // An overlong negative sweep becomes +360 and leaves start alone, whereas -90 from 90 becomes 90
  // from 0 below.
  if (sweep < -360.0) sweep = 360.0;
  if (sweep > 360.0) sweep = 360.0;
  if (sweep < 0) {
    start += sweep;
    sweep = -sweep;
  }
  d.drawn = true;
  d.slices = slices;
  d.sweep = sweep;
  d.sin_cache.resize(slices + 1);
  d.cos_cache.resize(slices + 1);
  const float offset = static_cast<float>(start / 180.0 * kPi);
  for (int i = 0; i <= slices; ++i) {
    // The sum is formed in double from an offset already rounded to float, then rounded again;
    // changing either rounding moves vertices.
    const float angle = static_cast<float>(offset + ((kPi * sweep) / 180.0) * i / slices);
    d.sin_cache[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
    d.cos_cache[i] = static_cast<float>(std::cos(static_cast<double>(angle)));
  }
  // Rounded angles a full turn apart need not give equal sines, so the first point is copied to
  // close the circle exactly; sector_triangles recognises a whole disc by that equality.
  if (sweep == 360.0) {
    d.sin_cache[slices] = d.sin_cache[0];
    d.cos_cache[slices] = d.cos_cache[0];
  }
  return d;
}

}  // namespace

std::vector<float> partial_disk_fan(double radius, int slices, double start, double sweep) {
  const Disk_Setup d = setup(radius, slices, start, sweep);
  std::vector<float> v;
  if (!d.drawn) return v;
  const float r = static_cast<float>(radius);  // one loop: the fan reaches the outer radius
  v.reserve(2 * (d.slices + 2));
  v.push_back(0.0f);
  v.push_back(0.0f);
  // Sine is x and cosine y, so angles grow clockwise from the top; walking backwards makes the fan
  // counter-clockwise.
  for (int i = d.slices; i >= 0; --i) {
    v.push_back(r * d.sin_cache[i]);
    v.push_back(r * d.cos_cache[i]);
  }
  return v;
}

std::vector<std::vector<float>> partial_disk_silhouette(double radius, int slices, double start,
                                                        double sweep) {
  const Disk_Setup d = setup(radius, slices, start, sweep);
  std::vector<std::vector<float>> strips;
  if (!d.drawn) return strips;
  // GLU's radius of loop j: the outer radius (double) less a float step.
  const float delta = static_cast<float>(radius);
  // The subtraction is in double: radius 0.5 leaves 0 for the inner arc, but 0.1 leaves about
  // -1.5e-9.
  const float radii[2] = {static_cast<float>(radius - delta * 0.0f),
                          static_cast<float>(radius - delta * 1.0f)};
  if (d.sweep < 360.0) {
    for (int i : {0, d.slices}) {
      std::vector<float> s;
      for (float r : radii) {
        s.push_back(r * d.sin_cache[i]);
        s.push_back(r * d.cos_cache[i]);
      }
      strips.push_back(s);
    }
  }
  for (float r : radii) {
    std::vector<float> s;
    s.reserve(2 * (d.slices + 1));
    for (int i = 0; i <= d.slices; ++i) {
      s.push_back(r * d.sin_cache[i]);
      s.push_back(r * d.cos_cache[i]);
    }
    strips.push_back(s);
  }
  return strips;
}

// Compares exactly with the first vertex; an empty or one-vertex strip also gives true.
bool zero_length_strip(const std::vector<float>& strip) {
  for (size_t k = 2; k + 1 < strip.size(); k += 2)
    if (strip[k] != strip[0] || strip[k + 1] != strip[1]) return false;
  return true;
}
