// Filled discs drawn as whole-pixel rectangles and a few of their own triangles light the same
// pixels as the 721-vertex polygon, each pixel once.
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

// Bytes of two captures that differ, and bytes the polygon's capture drew (not white).
struct Comparison {
  int differing = 0, drawn = 0;
};
Comparison compare(const std::vector<unsigned char>& polygon,
                   const std::vector<unsigned char>& pieces) {
  Comparison c;
  if (polygon.size() != pieces.size()) {
    c.differing = -1;
    return c;
  }
  for (size_t i = 0; i < polygon.size(); ++i) {
    c.differing += polygon[i] != pieces[i];
    c.drawn += polygon[i] != 255;
  }
  return c;
}

// The colours the discs are drawn in, by turns.
enum Palette {
  kPrimaries,       // channels of 0 and 1 only, as the overview's red
  kPrimariesBlend,  // the same with blending on, as a smooth bus dot leaves it
  kBetweenLevels,   // 127.8 levels and 178/255, which rectangles alone in a tile round lower
  kTranslucent      // alpha 0.5, blending on: a pixel drawn twice, or rounded otherwise, shows
};

struct Disc_View {
  const char* what;
  int w, h;
  float units_per_pixel;
  double radius;
  Palette palette;
};

void disc_colour(Palette palette, int n) {
  switch (palette) {
    case kPrimaries:
    case kPrimariesBlend: glColor3f(n % 2 ? 1.0f : 0.0f, 0.0f, n % 3 ? 1.0f : 0.0f); break;
    case kBetweenLevels: glColor3f(127.8f / 255.0f, 1.0f, 178.0f / 255.0f); break;
    case kTranslucent: glColor4f(n % 2 ? 1.0f : 0.0f, 0.0f, n % 3 ? 1.0f : 0.0f, 0.5f); break;
  }
}

// The overview's overload discs and the generators' circles filled, at the overview's and the
// detail view's scales, at centres that fall on every kind of fraction of a pixel.
TEST_F(DiscPixels, RectanglesLightTheSamePixelsAsThePolygon) {
  const Disc_View views[] = {
      {"overview, overload disc", 620, 436, 2444.0f / 620.0f, 15, kPrimaries},
      {"detail zoom 1, overload disc", 891, 630, 2444.0f / 891.0f, 15, kPrimaries},
      {"detail zoom 2, overload disc", 891, 630, 1222.0f / 891.0f, 15, kPrimaries},
      {"detail zoom 1, small disc", 891, 630, 2444.0f / 891.0f, 5.5, kPrimaries},
      {"overview, blending on", 620, 436, 2444.0f / 620.0f, 15, kPrimariesBlend},
      {"overview, colours between 8-bit levels", 620, 436, 2444.0f / 620.0f, 15, kBetweenLevels},
      {"overview, translucent", 620, 436, 2444.0f / 620.0f, 15, kTranslucent},
      {"detail zoom 2, translucent", 891, 630, 1222.0f / 891.0f, 15, kTranslucent},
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
      if (v.palette == kPrimariesBlend || v.palette == kTranslucent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      }
      for (int n = 0; n < count; ++n) {
        double x, y;
        centre(n, &x, &y);
        disc_colour(v.palette, n);
        circunference(v.radius, x, y, 1);
      }
      glDisable(GL_BLEND);
      set_retained_geometry(true);
      return read_pixels(0, 0, v.w, v.h).rgb;
    };
    const Comparison c = compare(draw(false), draw(true));
    EXPECT_EQ(c.differing, 0);
    EXPECT_GT(c.drawn, 1000) << "the discs show nowhere";

    // Every disc is drawn in pieces, and many of them need some of the polygon's own triangles
    // (a pixel centre within 1/64 pixel of the edge), or the comparison above would prove little.
    const Window_Transform t = current_window_transform();
    int in_pieces = 0, with_fan_triangles = 0;
    for (int n = 0; n < count; ++n) {
      double x, y;
      centre(n, &x, &y);
      std::vector<float> circle;
      for (int k = 0; k <= 720; ++k) {
        const double a = k * 0.5 * 3.141592653589793 / 180.0;
        circle.push_back(static_cast<float>(x + v.radius * std::cos(a)));
        circle.push_back(static_cast<float>(y + v.radius * std::sin(a)));
      }
      const std::vector<float> pieces = pixel_rectangles(circle.data(), 721, t, 24.0);
      in_pieces += !pieces.empty();
      bool fan = false;  // a triangle from the polygon's first vertex
      for (size_t k = 0; k + 1 < pieces.size() && !fan; k += 6)
        fan = pieces[k] == circle[0] && pieces[k + 1] == circle[1];
      with_fan_triangles += fan;
    }
    EXPECT_EQ(in_pieces, count);
    EXPECT_GT(with_fan_triangles, count / 10);
    EXPECT_LT(with_fan_triangles, count);
  }
}

// The pieces of a disc (rectangles and fan triangles) cover each of its pixels once: drawn at
// alpha 0.2 on white (whole 8-bit levels either way), a pixel drawn twice would come out darker.
TEST_F(DiscPixels, PiecesDrawNoPixelTwice) {
  struct Scale {
    const char* what;
    int w, h;
    float units_per_pixel;
  };
  const Scale scales[] = {{"overview", 620, 436, 2444.0f / 620.0f},
                          {"detail zoom 2", 891, 630, 1222.0f / 891.0f}};
  for (const Scale& v : scales) {
    SCOPED_TRACE(v.what);
    use_window(v.w, v.h);
    set_view(0, v.w * v.units_per_pixel, 0, v.h * v.units_per_pixel);
    const Window_Transform t = current_window_transform();
    std::vector<std::vector<float>> circles;
    for (int n = 0; n < 300; ++n) {  // apart: 30 pixels between centres
      const double x = 40 * v.units_per_pixel + (n % 20) * 30.0 * v.units_per_pixel + n * 0.0371;
      const double y = 40 * v.units_per_pixel + (n / 20) * 30.0 * v.units_per_pixel + n * 0.0713;
      std::vector<float> circle;
      for (int k = 0; k <= 720; ++k) {
        const double a = k * 0.5 * 3.141592653589793 / 180.0;
        circle.push_back(static_cast<float>(x + 15 * std::cos(a)));
        circle.push_back(static_cast<float>(y + 15 * std::sin(a)));
      }
      circles.push_back(circle);
    }
    auto draw = [&](bool pieces) {
      clear_white();
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glColor4f(0, 0, 0, 0.2f);
      glEnableClientState(GL_VERTEX_ARRAY);
      for (const std::vector<float>& circle : circles) {
        const std::vector<float> p = pixel_rectangles(circle.data(), 721, t, 40.0);
        const std::vector<float>& v = pieces ? p : circle;
        glVertexPointer(2, GL_FLOAT, 0, v.data());
        glDrawArrays(pieces ? GL_TRIANGLES : GL_POLYGON, 0, static_cast<GLsizei>(v.size() / 2));
      }
      glDisableClientState(GL_VERTEX_ARRAY);
      glDisable(GL_BLEND);
      return read_pixels(0, 0, v.w, v.h).rgb;
    };
    const Comparison c = compare(draw(false), draw(true));
    EXPECT_EQ(c.differing, 0);
    EXPECT_GT(c.drawn, 3000) << "the discs show nowhere";
  }
}

}  // namespace
