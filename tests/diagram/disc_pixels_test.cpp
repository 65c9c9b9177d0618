// Filled discs drawn as whole-pixel rectangles light the same pixels as the 721-vertex polygon.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "diagram/disc_outline.h"
#include "diagram/primitives.h"
#include "tests/diagram/feedback.h"

using namespace support;

namespace {

class DiscPixels : public ::testing::Test {
 protected:
  void TearDown() override { set_retained_geometry(true); }
};

struct Disc_View {
  const char* what;
  int w, h;
  float units_per_pixel;
  double radius;
};

// The overview's overload discs and the generators' circles filled, at the overview's and the
// detail view's scales, at centres that fall on every kind of fraction of a pixel.
TEST_F(DiscPixels, RectanglesLightTheSamePixelsAsThePolygon) {
  const Disc_View views[] = {
      {"overview, overload disc", 620, 436, 2444.0f / 620.0f, 15},
      {"detail zoom 1, overload disc", 891, 630, 2444.0f / 891.0f, 15},
      {"detail zoom 2, overload disc", 891, 630, 1222.0f / 891.0f, 15},
      {"detail zoom 1, small disc", 891, 630, 2444.0f / 891.0f, 5.5},
  };
  for (const Disc_View& v : views) {
    SCOPED_TRACE(v.what);
    use_window(v.w, v.h);
    set_view(0, v.w * v.units_per_pixel, 0, v.h * v.units_per_pixel);
    auto centre = [&](int n, double* x, double* y) {
      *x = 40 * v.units_per_pixel + (n % 40) * 14.0 * v.units_per_pixel + (n * 0.0371);
      *y = 40 * v.units_per_pixel + (n / 40) * 14.0 * v.units_per_pixel + (n * 0.0713);
    };
    const int count = 800;
    auto draw = [&](bool rectangles) {
      set_retained_geometry(rectangles);
      clear_white();
      for (int n = 0; n < count; ++n) {
        double x, y;
        centre(n, &x, &y);
        glColor3f(n % 2 ? 1.0f : 0.0f, 0.0f, n % 3 ? 1.0f : 0.0f);
        circunference(v.radius, x, y, 1);
      }
      set_retained_geometry(true);
      return read_pixels(0, 0, v.w, v.h).rgb;
    };
    std::vector<unsigned char> polygon = draw(false), rectangles = draw(true);
    int differing = 0, drawn = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
      differing += polygon[i] != rectangles[i];
      drawn += polygon[i] != 255;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 1000) << "the discs show nowhere";

    // Many discs are drawn as rectangles, or the comparison above would prove little (a disc
    // with a pixel centre within 1/64 pixel of its edge keeps its polygon).
    const Window_Transform t = current_window_transform();
    int as_rectangles = 0;
    for (int n = 0; n < count; ++n) {
      double x, y;
      centre(n, &x, &y);
      std::vector<float> circle;
      for (int k = 0; k <= 720; ++k) {
        const double a = k * 0.5 * 3.141592653589793 / 180.0;
        circle.push_back(static_cast<float>(x + v.radius * std::cos(a)));
        circle.push_back(static_cast<float>(y + v.radius * std::sin(a)));
      }
      as_rectangles += !pixel_rectangles(circle.data(), 721, t, 24.0).empty();
    }
    EXPECT_GT(as_rectangles, count / 20);
  }
}

}  // namespace
