// Text and shape primitives drawn into a real window: circles, pie charts and bitmap text.
#include "diagram/primitives.h"
#include "diagram/shapes.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/diagram/feedback.h"

using namespace support;

namespace {

const double pi = 3.141592653589793;

// The window pixel at distance d and angle a (degrees, counter-clockwise from +x) from (cx, cy).
Rgb pixel_towards(float cx, float cy, double a, double d) {
  double t = a * pi / 180.0;
  return pixel_at(static_cast<int>(std::floor(cx + d * std::cos(t))),
                  static_cast<int>(std::floor(cy + d * std::sin(t))));
}

}  // namespace

// A circle has as many sides as its size on the screen needs: none strays from the true circle by
// more than a sixteenth of a pixel, and a circle four times as large on the screen gets more.
TEST(Circle, OutlineHasTheSidesItsSizeOnTheScreenNeeds) {
  use_window(300, 300);
  std::size_t sides_at_one = 0;
  for (float zoom : {1.0f, 4.0f}) {
    set_view(150 - 150 / zoom, 150 + 150 / zoom, 150 - 150 / zoom, 150 + 150 / zoom);
    Captured c = capture([] { circunference(30.0, 150.0, 150.0, 0); });
    const float radius_px = 30 * zoom;
    ASSERT_EQ(c.segments.size(), static_cast<std::size_t>(circle_sides(radius_px))) << zoom;
    for (const Segment& s : c.segments) {
      EXPECT_NEAR(std::hypot(s.a.x - 150, s.a.y - 150), 30.0, 1e-3);
      const double mid = std::hypot(0.5 * (s.a.x + s.b.x) - 150, 0.5 * (s.a.y + s.b.y) - 150);
      EXPECT_LE((30.0 - mid) * zoom, 1.0 / 16 + 1e-3) << "a side strays from the circle";
    }
    EXPECT_TRUE(near(c.segments.front().a.x, c.segments.front().a.y, 180, 150));
    if (zoom == 1.0f) sides_at_one = c.segments.size();
    else EXPECT_GT(c.segments.size(), sides_at_one);
  }
  EXPECT_GE(circle_sides(5), 12) << "a 10-pixel disc needs tens of sides";
  EXPECT_LE(circle_sides(5), 40);
}

TEST(Circle, AnyNonZeroFlagFillsTheDisc) {
  use_window(200, 200);
  for (int filled : {0, 1, 7}) {
    clear_white();
    glColor3f(1, 0, 0);
    circunference(30.0, 100.5, 100.5, filled);
    EXPECT_EQ(pixel_at(100, 100) == RED, filled != 0) << "centre, filled " << filled;
    EXPECT_EQ(pixel_at(115, 110), filled ? RED : WHITE) << "inside, filled " << filled;
    EXPECT_EQ(pixel_at(140, 100), WHITE) << "outside, filled " << filled;
    EXPECT_GT(read_pixels(60, 60, 81, 81).count(RED, 0), 150) << "filled " << filled;
  }
}

// Pie charts: the filled sector starts on +x and runs counter-clockwise over percent of 360.
struct Pie_Case {
  float percent;
  double filled_until;  // degrees; beyond it only the outline
};

void PrintTo(const Pie_Case& c, std::ostream* os) { *os << c.percent << " %"; }

class PieChart : public ::testing::TestWithParam<Pie_Case> {};

TEST_P(PieChart, FillsTheSectorOfItsPercentageAndOutlinesTheRest) {
  const Pie_Case pc = GetParam();
  use_window(200, 200);
  clear_white();
  const float cx = 100.5f, cy = 100.5f, radius = 60.0f;
  const float red[3] = {1, 0, 0};
  pie_chart(cx, cy, radius, red, pc.percent);
  // Probe halfway out, away from the label near the centre and from the sector's edges.
  for (double a = 2; a < 360; a += 4) {
    bool filled = a < pc.filled_until - 2;
    bool empty = a > pc.filled_until + 2;
    if (!filled && !empty) continue;
    EXPECT_EQ(pixel_towards(cx, cy, a, 40), filled ? RED : WHITE)
        << pc.percent << " % at " << a << " degrees";
  }
  // The rim is outlined everywhere.
  for (double a = 10; a < 360; a += 45) {
    const int x = static_cast<int>(cx + (radius - 2) * std::cos(a * pi / 180));
    const int y = static_cast<int>(cy + (radius - 2) * std::sin(a * pi / 180));
    EXPECT_GT(read_pixels(x - 3, y - 3, 7, 7).count(RED, 0), 0) << pc.percent << " % rim at " << a;
  }
}

INSTANTIATE_TEST_SUITE_P(Percentages, PieChart,
                         ::testing::Values(Pie_Case{0, 0}, Pie_Case{25, 90},
                                           Pie_Case{57.9f, 208.44}, Pie_Case{100, 360},
                                           Pie_Case{123.7f, 360}));

// Without a branch to keep clear of, right of the pie, 3 px away, its digits centred on the middle.
TEST(PieChartLabel, ShowsTheTruncatedPercentageInBlackRightOfThePie) {
  use_window(200, 200);
  struct Case {
    float percent;
    const char* label;
    const char* wrong;
  };
  const Case cases[] = {{57.9f, "57%", "58%"}, {0, "0%", "1%"}, {123.7f, "123%", "124%"},
                        {100, "100%", "1e+02%"}, {-0.5f, "0%", "-0%"}};
  for (const Case& c : cases) {
    // The label alone, as the pie writes it, compared with a plain string drawn in its place.
    clear_white();
    const float white[3] = {1, 1, 1};
    pie_chart(100.5f, 100.5f, 10, white, c.percent);  // white disc: only the label shows
    std::vector<unsigned char> pie = read_pixels(105, 90, 50, 20).rgb;
    clear_white();
    glColor3f(0, 0, 0);
    OutputString(113.5f, 97.0f, c.label, GLUT_BITMAP_HELVETICA_10);
    EXPECT_EQ(pie, read_pixels(105, 90, 50, 20).rgb) << c.label;
    clear_white();
    glColor3f(0, 0, 0);
    OutputString(113.5f, 97.0f, c.wrong, GLUT_BITMAP_HELVETICA_10);
    EXPECT_NE(pie, read_pixels(105, 90, 50, 20).rgb) << c.wrong;
  }
}

TEST(PieChartState, LeavesTheModelviewExactlyAsItWasFarFromTheOrigin) {
  use_window(200, 200);
  clear_white();
  glTranslatef(3.1f, 4.7f, 0);
  GLfloat before[16], after[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, before);
  const float colour[3] = {0.2f, 0.4f, 0.6f};
  pie_chart(2000.3f, 1234.567f, 10, colour, 42);  // far out, as in a real diagram
  glGetFloatv(GL_MODELVIEW_MATRIX, after);
  for (int n = 0; n < 16; ++n) EXPECT_FLOAT_EQ(before[n], after[n]) << n;
}

TEST(BitmapText, EmptyStringDrawsNoGlyphButMovesTheRasterPosition) {
  use_window(200, 200);
  clear_white();
  OutputString(10.5f, 10.5f, "x", GLUT_BITMAP_HELVETICA_10);
  Captured c = capture([] { OutputString(77.5f, 33.5f, "", GLUT_BITMAP_HELVETICA_10); });
  EXPECT_TRUE(c.bitmaps.empty());
  GLfloat pos[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
  EXPECT_FLOAT_EQ(pos[0], 77.5f);
  EXPECT_FLOAT_EQ(pos[1], 33.5f);
}

TEST(BitmapText, StringGlyphsAdvanceAndVerticalGlyphsStackDownwards) {
  use_window(200, 200);
  Captured row = capture([] { OutputString(20, 100, "ABC", GLUT_BITMAP_HELVETICA_10); });
  ASSERT_EQ(row.bitmaps.size(), 3u);
  EXPECT_TRUE(near(row.bitmaps[0].x, row.bitmaps[0].y, 20, 100));
  EXPECT_GT(row.bitmaps[1].x, row.bitmaps[0].x);
  EXPECT_GT(row.bitmaps[2].x, row.bitmaps[1].x);

  Captured column =
      capture([] { OutputVerticalString(30, 150, 12, "MW%", GLUT_BITMAP_HELVETICA_12); });
  ASSERT_EQ(column.bitmaps.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(near(column.bitmaps[i].x, column.bitmaps[i].y, 30, 150 - 12.0f * i)) << i;
  EXPECT_TRUE(capture([] { OutputVerticalString(30, 150, 12, "", fonte1); }).bitmaps.empty());
}

TEST(BitmapText, FontsAreHelveticaTenAndTwelve) {
  EXPECT_EQ(fonte1, GLUT_BITMAP_HELVETICA_10);
  EXPECT_EQ(fonte2, GLUT_BITMAP_HELVETICA_12);
}
