// The symbols' size for a network: the median bar over full_size_bar, at most 1, and the zoom
// limit that goes with it.
#include "model/symbol_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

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

}  // namespace
