// The symbols' size for a network: the median bar over full_size_bar, at most 1, the zoom limit
// that goes with it, and the zoom steps of the keys and the wheel.
#include "model/symbol_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/loader.h"

namespace {

Bus_Graphic bar(float length) {
  Bus_Graphic g{};
  g.bar[0] = 0;
  g.bar[1] = 200;
  g.bar[2] = length;
  g.bar[3] = 200;
  return g;
}

TEST(SymbolScale, MedianBarOverTheFullSizeBarAtMostOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> lengths;  // 0 is a dot
    float scale;
  } cases[] = {
      {{}, 1.0f},                          // no buses
      {{0, 0, 0}, 1.0f},                   // dots only: the bundled network's many dots
      {{50, 60, 530}, 1.0f},               // long bars: full size
      {{full_size_bar}, 1.0f},             // exactly full size
      {{10, 20, 30}, 0.5f},                // median 20
      {{0, 0, 0, 0, 10, 10, 20}, 0.25f},   // dots left out: median of 10, 10, 20
      {{nan, 10, 10}, 0.25f},              // a corrupt bar left out
      {{1e-9f, 1e-9f}, 0.001f},            // never so small that nothing shows
  };
  for (const Case& k : cases) {
    std::vector<Bus_Graphic> buses;
    for (float l : k.lengths) buses.push_back(bar(l));
    EXPECT_FLOAT_EQ(symbol_scale_for(buses.data(), static_cast<int>(buses.size())), k.scale)
        << k.lengths.size() << " buses";
  }
}

TEST(SymbolScale, ZoomGoesOnAsFarAndInStepsAsLargeAsTheSymbolsShrank) {
  symbol_scale = 1.0f;
  EXPECT_FLOAT_EQ(zoom_limit(), zf_max);
  EXPECT_FLOAT_EQ(zoom_step(), zf_inc);
  symbol_scale = 0.25f;
  EXPECT_FLOAT_EQ(zoom_limit(), 4 * zf_max);
  EXPECT_FLOAT_EQ(zoom_step(), 4 * zf_inc);
  reset_state();
  EXPECT_FLOAT_EQ(symbol_scale, 1.0f);
}

// The wheel multiplies the zoom by a constant factor on every network, and so do "=" and "-" on an
// imported one; the bundled network's keys step by 0.5 (by more where its symbols shrank).
TEST(SymbolScale, ZoomStepsByAFactorButTheBundledNetworksKeys) {
  struct Case {
    const char* network;  // the name the database gives it ("" for the bundled network)
    float scale;          // symbol_scale
    float from;
    int direction;
    float key, wheel;     // zoom after one key step, after one wheel notch
  } cases[] = {
      {"", 1, 2, +1, 2.5f, 2.5f},
      {"", 1, 4, +1, 4.5f, 5},
      {"", 1, 4, -1, 3.5f, 3.2f},
      {"", 1, 0.5f, -1, 0.1f, 0.4f},              // the keys stop at the bottom
      {"", 1, 29.8f, +1, 30, 30},                 // both stop at the top
      {"", 0.1f, 2, +1, 7, 2.5f},                 // a dense bundled-like network: larger key steps
      {"case13659.m", 0.1f, 2, +1, 2.5f, 2.5f},   // imported: the factor for both
      {"case13659.m", 0.1f, 100, +1, 125, 125},
      {"case13659.m", 0.1f, 100, -1, 80, 80},
      {"case13659.m", 0.1f, 250, +1, 300, 300},   // the dense network's top
      {"case13659.m", 1, 0.11f, -1, 0.1f, 0.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.network) + " from " + std::to_string(c.from));
    network_name = c.network;
    symbol_scale = c.scale;
    EXPECT_FLOAT_EQ(zoom_key_step(c.from, c.direction), c.key);
    EXPECT_FLOAT_EQ(zoom_wheel_step(c.from, c.direction), c.wheel);
  }
  // A notch in and a notch out give the zoom back.
  EXPECT_FLOAT_EQ(zoom_wheel_step(zoom_wheel_step(3.3f, +1), -1), 3.3f);
  network_name.clear();
  reset_state();
}

}  // namespace
