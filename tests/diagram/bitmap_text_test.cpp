// Text drawn as rectangles lights exactly the pixels the bitmaps light, wherever the raster
// position falls, and leaves the raster position where the bitmaps leave it.
#include "diagram/bitmap_text.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/primitives.h"
#include "tests/diagram/feedback.h"

using namespace support;

namespace {

constexpr int W = 400, H = 120;

struct Text_Case {
  const char* what;
  float left, bottom, units_per_pixel;  // the view
  float x, y;                           // where the text starts, in drawing units
  const char* text;
  void* font;
  bool as_rectangles;  // false: drawn as bitmaps (the rectangles could differ)
};

std::string printable() {
  std::string s;
  for (int c = 33; c < 127; ++c) s += static_cast<char>(c);
  return s;
}

const std::string all_chars = printable();
const std::string first_half = all_chars.substr(0, 26), second_half = all_chars.substr(26, 26),
                  last_part = all_chars.substr(52);

const Text_Case cases[] = {
    {"whole pixels", 0, 0, 1, 20, 40, "12345 %", GLUT_BITMAP_HELVETICA_10, true},
    {"half pixels", 0, 0, 1, 20.5f, 40.5f, "67890 MW", GLUT_BITMAP_HELVETICA_10, true},
    // The renderer rounds a raster position a hair below a whole pixel up to it.
    {"a hair below whole pixels", 0, 0, 1, 19.99995f, 39.99995f, "90%", GLUT_BITMAP_HELVETICA_10,
     true},
    {"just below whole pixels", 0, 0, 1, 19.9995f, 39.9995f, "90%", GLUT_BITMAP_HELVETICA_10, true},
    {"every printable character, 10", 0, 0, 1, 3.25f, 60.75f, first_half.c_str(),
     GLUT_BITMAP_HELVETICA_10, true},
    {"every printable character, 10 (more)", 0, 0, 1, 3.25f, 60.75f, second_half.c_str(),
     GLUT_BITMAP_HELVETICA_10, true},
    {"every printable character, 10 (rest)", 0, 0, 1, 3.25f, 60.75f, last_part.c_str(),
     GLUT_BITMAP_HELVETICA_10, true},
    {"every printable character, 12", 0, 0, 1, 2.6f, 30.1f, first_half.c_str(),
     GLUT_BITMAP_HELVETICA_12, true},
    {"every printable character, 12 (more)", 0, 0, 1, 2.6f, 30.1f, second_half.c_str(),
     GLUT_BITMAP_HELVETICA_12, true},
    {"every printable character, 12 (rest)", 0, 0, 1, 2.6f, 30.1f, last_part.c_str(),
     GLUT_BITMAP_HELVETICA_12, true},
    // The detail window at zoom 1: 2444 units across 891 pixels, far from the origin.
    {"a zoomed-out view far from the origin", 1000, 700, 2444.0f / 891.0f, 1123.37f, 801.13f,
     "128", GLUT_BITMAP_HELVETICA_10, true},
    {"a zoomed-in view", 500, 300, 0.0625f, 501.0313f, 302.2f, "-4.5e+03", GLUT_BITMAP_HELVETICA_10,
     true},
    // Past the right edge and below the bottom a bitmap still lights the pixels inside the
    // window; those cases are left to the bitmaps.
    {"running past the right edge", 0, 0, 1, W - 14.7f, 50, "12345", GLUT_BITMAP_HELVETICA_10, false},
    {"hanging below the bottom", 0, 0, 1, 50, 1.5f, "gjpq", GLUT_BITMAP_HELVETICA_10, false},
};

std::vector<unsigned char> text_pixels(const Text_Case& c, bool rectangles, float raster[4]) {
  set_retained_geometry(rectangles);
  clear_white();
  glColor3f(0.8f, 0.2f, 0.4f);
  OutputString(c.x, c.y, c.text, c.font);
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  set_retained_geometry(true);
  return read_pixels(0, 0, W, H).rgb;
}

int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n;
}

class TextAsRectangles : public ::testing::Test {
 protected:
  void TearDown() override { set_retained_geometry(true); }
};

TEST_F(TextAsRectangles, RectanglesLightTheSamePixelsAsTheBitmaps) {
  for (const Text_Case& c : cases) {
    SCOPED_TRACE(c.what);
    use_window(W, H);
    set_view(c.left, c.left + W * c.units_per_pixel, c.bottom, c.bottom + H * c.units_per_pixel);
    float raster_old[4], raster_new[4];
    std::vector<unsigned char> old_way = text_pixels(c, false, raster_old);
    std::vector<unsigned char> new_way = text_pixels(c, true, raster_new);
    EXPECT_EQ(differing(old_way, new_way), 0);
    EXPECT_GT(differing(old_way, std::vector<unsigned char>(old_way.size(), 255)), 0)
        << "the text shows nowhere";
    EXPECT_EQ(raster_old[0], raster_new[0]) << "the raster position moved on differently";
    EXPECT_EQ(raster_old[1], raster_new[1]);

    clear_white();
    glRasterPos2f(c.x, c.y);
    EXPECT_EQ(draw_text_as_rectangles(c.text, c.font), c.as_rectangles);
  }
}

// Bus numbers are written straight after a smooth bus dot: blending on, a larger point size.
TEST_F(TextAsRectangles, SameAfterASmoothDotLeftBlendingOn) {
  use_window(W, H);
  auto draw = [](bool rectangles) {
    set_retained_geometry(rectangles);
    clear_white();
    glColor3f(0.1f, 0.3f, 0.9f);
    glPointSize(4.5f);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_POINTS);
    glVertex2f(40.3f, 40.6f);
    glEnd();
    glDisable(GL_POINT_SMOOTH);
    glColor3f(0, 0, 0);
    OutputString(38.7f, 38.1f, "417", fonte1);
    glDisable(GL_BLEND);
    glPointSize(1);
    set_retained_geometry(true);
    return read_pixels(0, 0, W, H).rgb;
  };
  std::vector<unsigned char> old_way = draw(false);
  EXPECT_EQ(differing(old_way, draw(true)), 0);
}

// Picking and feedback see the bitmaps, as before.
TEST_F(TextAsRectangles, FeedbackStillSeesTheBitmaps) {
  use_window(W, H);
  Captured c = capture([] { OutputString(30, 40, "25%", fonte1); });
  EXPECT_EQ(c.bitmaps.size(), 3u);
}

// A raster position outside the view draws nothing either way.
TEST_F(TextAsRectangles, OutsideTheViewNothingIsDrawn) {
  use_window(W, H);
  clear_white();
  glRasterPos2f(-50, 40);
  EXPECT_TRUE(draw_text_as_rectangles("12", fonte1));
  EXPECT_EQ(read_pixels(0, 0, W, H).count(WHITE, 0), W * H);
}

}  // namespace
