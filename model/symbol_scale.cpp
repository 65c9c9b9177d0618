// The symbols' size for the network in the tables: from the median length of its bars.
#include "model/symbol_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/loader.h"

float symbol_scale = 1.0f;

float symbol_scale_for(const Bus_Graphic* buses, int count) {
  std::vector<float> length;
  for (int i = 0; i < count; ++i) {
    const float* b = buses[i].bar;
    const float l = std::hypot(b[2] - b[0], b[3] - b[1]);
    if (std::isfinite(l) && l > 0) length.push_back(l);
  }
  if (length.empty()) return 1.0f;
  std::nth_element(length.begin(), length.begin() + length.size() / 2, length.end());
  // A corrupt diagram of bars far shorter than any layout makes still gets symbols one can see.
  return std::max(0.001f, std::min(1.0f, length[length.size() / 2] / full_size_bar));
}

void update_symbol_scale() { symbol_scale = symbol_scale_for(Gbus.data(), bus_num); }

float zoom_limit() { return zf_max / symbol_scale; }

float zoom_step() { return zf_inc / symbol_scale; }

namespace {

float within_bounds(float z) { return std::min(zoom_limit(), std::max(zf_min, z)); }

float by_factor(float z, int direction) {
  if (!(z > 0) || !std::isfinite(z)) z = 1;
  return within_bounds(direction > 0 ? z * zoom_factor : z / zoom_factor);
}

}  // namespace

float zoom_key_step(float z, int direction) {
  if (!network_name.empty()) return by_factor(z, direction);
  return within_bounds(direction > 0 ? z + zoom_step() : z - zoom_step());
}

float zoom_wheel_step(float z, int direction) { return by_factor(z, direction); }
