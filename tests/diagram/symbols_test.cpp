// Bus and equipment symbols and branch lines, drawn into a real window and read back through
// OpenGL feedback (exact geometry) or pixels (widths, dots).
//
//   branch lines   plain lines, transformer codes, broken lines, corrupt vertex counts
//   equipment      load, susceptance and generator geometry, orientation codes, when drawn
//   buses          bar widths, smooth dots, number labels, buses missing from the table
#include "diagram/symbols.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "diagram/look.h"
#include "diagram/primitives.h"
#include "diagram/shapes.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "tests/diagram/feedback.h"
#include "tests/support/network.h"

using namespace support;

namespace {

struct Seg {
  float x1, y1, x2, y2;
};

// The captured segments are exactly the expected ones (each once, in any order and direction).
void expect_segments(const Captured& c, const std::vector<Seg>& expected, const std::string& what) {
  EXPECT_EQ(c.segments.size(), expected.size()) << what;
  for (const Seg& s : expected)
    EXPECT_TRUE(has_segment(c, s.x1, s.y1, s.x2, s.y2))
        << what << ": missing (" << s.x1 << ", " << s.y1 << ") - (" << s.x2 << ", " << s.y2 << ")";
}

// The six segments of a zigzag given by its seven vertices.
void add_zigzag(std::vector<Seg>& out, const float v[7][2]) {
  for (int n = 0; n < 6; ++n) out.push_back({v[n][0], v[n][1], v[n + 1][0], v[n + 1][1]});
}

// The transformer symbols drawn at (100, 200), written out vertex by vertex.
void add_upward_transformer_at_100_200(std::vector<Seg>& out) {
  const float first[7][2] = {{94, 204}, {96, 200}, {98, 204}, {100, 200},
                             {102, 204}, {104, 200}, {106, 204}};
  const float second[7][2] = {{94, 206}, {96, 210}, {98, 206}, {100, 210},
                              {102, 206}, {104, 210}, {106, 206}};
  add_zigzag(out, first);
  add_zigzag(out, second);
}

void add_rightward_transformer_at_100_200(std::vector<Seg>& out) {
  const float first[7][2] = {{104, 206}, {100, 204}, {104, 202}, {100, 200},
                             {104, 198}, {100, 196}, {104, 194}};
  const float second[7][2] = {{106, 206}, {110, 204}, {106, 202}, {110, 200},
                              {106, 198}, {110, 196}, {106, 194}};
  add_zigzag(out, first);
  add_zigzag(out, second);
}

// A transformer branch from bus 1 to bus 2 drawn through the points.
int transformer(std::initializer_list<std::pair<float, float>> points) {
  int k = set_polyline(add_branch(1, 2, 0), points);
  branch[k].type = 1;
  return k;
}

Captured draw_branch(int k) {
  use_window(400, 400, -100, -100);
  return capture([k] { Plot_Branch(k); });
}

}  // namespace

// ---------------------------------------------------------------- branch lines

TEST(BranchLine, TransformerCodeDrawsTwoZigzagsAndTheLineGoesOnTenUnitsFurther) {
  new_network();
  int k = transformer({{100, 180}, {100, 200}, {-1, 0}, {100, 260}});
  std::vector<Seg> expected = {{100, 180, 100, 200}, {100, 210, 100, 260}};
  add_upward_transformer_at_100_200(expected);
  expect_segments(draw_branch(k), expected, "code -1");
}

TEST(BranchLine, TheSameVerticesOnAPlainLineRunThroughTheCodeVertex) {
  new_network();
  int k = set_polyline(add_branch(1, 2, 0), {{100, 180}, {100, 200}, {-1, 0}, {100, 260}});
  expect_segments(draw_branch(k), {{100, 180, 100, 200}, {100, 200, -1, 0}, {-1, 0, 100, 260}},
                  "type 0");
}

TEST(BranchLine, CodesAreTruncatedTowardsZero) {
  new_network();
  int k = transformer({{100, 150}, {100, 200}, {-3.7f, 0}, {200, 200}});
  std::vector<Seg> expected = {{100, 150, 100, 200}, {110, 200, 200, 200}};
  add_rightward_transformer_at_100_200(expected);
  expect_segments(draw_branch(k), expected, "code -3.7");
}

TEST(BranchLine, DownAndLeftSymbolsMirrorUpAndRight) {
  new_network();
  int down = transformer({{100, 200}, {-2, 5}});
  int left = transformer({{100, 200}, {-4, 5}});
  Captured d = draw_branch(down), l = draw_branch(left);
  ASSERT_EQ(d.segments.size(), 12u);
  ASSERT_EQ(l.segments.size(), 12u);
  EXPECT_TRUE(has_segment(d, 94, 196, 96, 200));   // (px-6, py-4) - (px-4, py)
  EXPECT_TRUE(has_segment(d, 100, 190, 102, 194));  // (px, py-10) - (px+2, py-6)
  EXPECT_TRUE(has_segment(l, 96, 206, 100, 204));   // (px-4, py+6) - (px, py+4)
  EXPECT_TRUE(has_segment(l, 90, 200, 94, 198));    // (px-10, py) - (px-6, py-2)
}

TEST(BranchLine, CodesThatNameNoSymbolOnlyBreakTheLine) {
  for (float code : {-0.5f, 0.0f, -5.0f, -9.0f, -1e30f}) {
    new_network();
    int k = transformer({{100, 180}, {100, 200}, {code, 0}, {100, 260}, {150, 260}});
    expect_segments(draw_branch(k), {{100, 180, 100, 200}, {100, 260, 150, 260}},
                    "code " + std::to_string(code));
  }
}

TEST(BranchLine, SymbolRightAfterTheFirstVertexHasNoIncomingLine) {
  new_network();
  int k = transformer({{100, 200}, {-1, 0}, {100, 260}});
  std::vector<Seg> expected = {{100, 210, 100, 260}};
  add_upward_transformer_at_100_200(expected);
  expect_segments(draw_branch(k), expected, "symbol after the first vertex");
}

TEST(BranchLine, CodeWithNoPointBeforeItDrawsNoSymbol) {
  new_network();
  int first = transformer({{-1, 0}, {100, 200}, {150, 200}});
  int after_break = transformer({{100, 180}, {-0.5f, 0}, {-1, 0}, {100, 260}, {150, 260}});
  expect_segments(draw_branch(first), {{100, 200, 150, 200}}, "code first");
  expect_segments(draw_branch(after_break), {{100, 260, 150, 260}}, "code after a break");
}

TEST(BranchLine, SecondCodeInARowStacksOnTheFarEndOfTheFirst) {
  new_network();
  int k = transformer({{100, 180}, {100, 190}, {-1, 0}, {-1, 0}, {100, 260}});
  Captured c = draw_branch(k);
  EXPECT_EQ(c.segments.size(), 1u + 24u + 1u);
  EXPECT_TRUE(has_segment(c, 100, 180, 100, 190));
  EXPECT_TRUE(has_segment(c, 94, 194, 96, 190));    // first symbol at (100, 190)
  EXPECT_TRUE(has_segment(c, 94, 204, 96, 200));    // second at its far end (100, 200)
  EXPECT_TRUE(has_segment(c, 100, 210, 100, 260));
  for (const Segment& s : c.segments) {
    EXPECT_GT(s.a.x, 50);  // nothing anchored on a code vertex near the origin
    EXPECT_GT(s.b.x, 50);
  }
}

TEST(BranchLine, VertexCountsOutsideTheTableNeverReachPastIt) {
  new_network();
  int k = set_polyline(add_branch(1, 2, 0), {{10, 10}, {20, 10}, {30, 10}, {40, 10}, {50, 10},
                            {60, 10}, {70, 10}, {80, 10}, {90, 10}, {100, 10}});
  Gbranch[k].marker_x = 250;  // would show as a vertex if the polyline ran past its 10 points
  Gbranch[k].marker_y = 250;
  Gbranch[k].npoints = 14;
  Captured c = draw_branch(k);
  EXPECT_EQ(c.segments.size(), 9u);
  for (const Segment& s : c.segments) EXPECT_LE(s.b.x, 100.5f);

  for (int n : {0, -3}) {
    Gbranch[k].npoints = n;
    EXPECT_TRUE(draw_branch(k).segments.empty()) << n << " vertices";
  }
  EXPECT_TRUE(draw_branch(-1).segments.empty());
  EXPECT_TRUE(draw_branch(branch_num).segments.empty());
}

// ---------------------------------------------------------------- equipment

namespace {

// Where (u, v) of a symbol's upright frame lands for each orientation code, anchored at (x, y).
void turned(int dir, float x, float y, float u, float v, float* ox, float* oy) {
  switch (dir) {
    case 2: *ox = x - u; *oy = y - v; break;
    case 3: *ox = x + v; *oy = y - u; break;
    case 4: *ox = x - v; *oy = y + u; break;
    default: *ox = x + u; *oy = y + v; break;
  }
}

bool has_turned_segment(const Captured& c, int dir, float x, float y, float u1, float v1,
                        float u2, float v2) {
  float x1, y1, x2, y2;
  turned(dir, x, y, u1, v1, &x1, &y1);
  turned(dir, x, y, u2, v2, &x2, &y2);
  return has_segment(c, x1, y1, x2, y2);
}

}  // namespace

class Orientation : public ::testing::TestWithParam<int> {};

TEST_P(Orientation, LoadArrowPointsAwayFromTheBus) {
  const int dir = GetParam();
  use_window(400, 400);
  Captured c = capture([dir] { Plot_Load(dir, 200, 150); });
  ASSERT_EQ(c.segments.size(), 1u);
  EXPECT_TRUE(has_turned_segment(c, dir, 200, 150, 0, 0, 0, 20));
  ASSERT_EQ(c.polygons.size(), 1u);
  ASSERT_EQ(c.polygons[0].size(), 3u);
  const float head[3][2] = {{0, 20}, {-1.5f, 14}, {1.5f, 14}};
  for (const auto& h : head) {
    float x, y;
    turned(dir, 200, 150, h[0], h[1], &x, &y);
    EXPECT_TRUE(std::any_of(c.polygons[0].begin(), c.polygons[0].end(),
                            [&](const Vertex& v) { return near(v.x, v.y, x, y); }))
        << "arrow head (" << h[0] << ", " << h[1] << ")";
  }
}

TEST_P(Orientation, SusceptanceCapEnclosesTheStemEnd) {
  const int dir = GetParam();
  use_window(400, 400);
  Captured c = capture([dir] { Plot_Suscep(dir, 200, 150); });
  ASSERT_EQ(c.segments.size(), 4u);
  EXPECT_TRUE(has_turned_segment(c, dir, 200, 150, 0, 0, 0, 20));
  EXPECT_TRUE(has_turned_segment(c, dir, 200, 150, -1.5f, 14, -1.5f, 21.5f));
  EXPECT_TRUE(has_turned_segment(c, dir, 200, 150, -1.5f, 21.5f, 1.5f, 21.5f));
  EXPECT_TRUE(has_turned_segment(c, dir, 200, 150, 1.5f, 21.5f, 1.5f, 14));
}

TEST_P(Orientation, GeneratorStemCircleWaveAndEarth) {
  const int dir = GetParam();
  use_window(400, 400);
  Captured c = capture([dir] { Plot_Generator(dir, 200, 150, "12 MW", "3 MVAR"); });
  EXPECT_TRUE(has_turned_segment(c, dir, 200, 150, 0, 0, 0, 15));
  EXPECT_TRUE(has_turned_segment(c, dir, 200, 150, 0, 26, 0, 32));
  EXPECT_TRUE(has_turned_segment(c, dir, 200, 150, -5, 32, 5, 32));
  for (float t = -6.5f; t <= 2.5f; t += 1)
    EXPECT_TRUE(has_turned_segment(c, dir, 200, 150, t, 34.5f, t + 2, 32)) << "hatch " << t;

  // The wave: a cubic Bezier through 31 evenly spaced parameter values.
  const float p[4][2] = {{-4, 20.5f}, {0, 29}, {0, 12}, {4, 20.5f}};
  auto bezier = [&](float t, int axis) {
    float s = 1 - t;
    return s * s * s * p[0][axis] + 3 * s * s * t * p[1][axis] + 3 * s * t * t * p[2][axis] +
           t * t * t * p[3][axis];
  };
  for (int i = 0; i < 30; ++i) {
    float t1 = i / 30.0f, t2 = (i + 1) / 30.0f;
    EXPECT_TRUE(has_turned_segment(c, dir, 200, 150, bezier(t1, 0), bezier(t1, 1),
                                   bezier(t2, 0), bezier(t2, 1)))
        << "wave piece " << i;
  }

  // The circle of radius 5.5 about (0, 20.5), and nothing beyond 34.5 along or 6.5 across.
  float cx, cy;
  turned(dir, 200, 150, 0, 20.5f, &cx, &cy);
  int on_circle = 0;
  for (const Segment& s : c.segments) {
    if (std::fabs(std::hypot(s.a.x - cx, s.a.y - cy) - 5.5f) < 1e-3f &&
        std::fabs(std::hypot(s.b.x - cx, s.b.y - cy) - 5.5f) < 1e-3f)
      ++on_circle;
    for (const Vertex& v : {s.a, s.b}) {
      float along = (dir == 2) ? 150 - v.y : (dir == 3) ? v.x - 200 : (dir == 4) ? 200 - v.x : v.y - 150;
      float across = (dir == 3 || dir == 4) ? std::fabs(v.y - 150) : std::fabs(v.x - 200);
      EXPECT_GE(along, -1e-3f);
      EXPECT_LE(along, 34.5f + 1e-3f);
      EXPECT_LE(across, 6.5f + 1e-3f);
    }
  }
  EXPECT_EQ(on_circle, circle_sides(5.5f)) << "one pixel per diagram unit here";
  EXPECT_TRUE(c.bitmaps.empty()) << "texts are off unless a diagram turns them on";
}

// A dense network's symbols are drawn smaller by its symbol scale, about their anchor: the
// generator, the load arrow and a transformer's zigzags, with the line going on from its end.
TEST(Equipment, SymbolsShrinkByTheSymbolScale) {
  new_network();
  use_window(400, 400);
  symbol_scale = 0.5f;
  Captured g = capture([] { Plot_Generator(1, 200, 150, nullptr, nullptr); });
  float top = 0;
  int on_circle = 0;
  for (const Segment& s : g.segments) {
    top = std::max({top, s.a.y - 150, s.b.y - 150});
    if (std::fabs(std::hypot(s.a.x - 200, s.a.y - 160.25f) - 2.75f) < 1e-3f) ++on_circle;
  }
  EXPECT_NEAR(top, 34.5f / 2, 1e-3f);
  EXPECT_GT(on_circle, 0) << "circle of radius 2.75 about (200, 160.25)";
  Captured load = capture([] { Plot_Load(1, 200, 150); });
  ASSERT_EQ(load.segments.size(), 1u);
  EXPECT_NEAR(std::max(load.segments[0].a.y, load.segments[0].b.y), 160, 1e-3f);

  int k = transformer({{100, 180}, {100, 200}, {-1, 0}, {100, 260}});
  Captured t = capture([k] { Plot_Branch(k); });
  bool line_from_the_end = false;
  for (const Segment& s : t.segments)
    line_from_the_end |= std::fabs(std::min(s.a.y, s.b.y) - 205) < 1e-3f && std::fabs(s.a.x - 100) < 1e-3f &&
                         std::fabs(std::max(s.a.y, s.b.y) - 260) < 1e-3f;
  EXPECT_TRUE(line_from_the_end) << "the line goes on 5 units (half of 10) past the code's point";
  symbol_scale = 1.0f;
}

// 1 and every code without a rotation of its own draw upright.
INSTANTIATE_TEST_SUITE_P(Codes, Orientation, ::testing::Values(0, 1, 2, 3, 4, 7, -1));

TEST(Equipment, DrawnOnlyForGeneratorAndSwingBusesPositiveLoadAndPositiveSusceptance) {
  use_window(400, 400);
  struct Case {
    int type;
    float load_mw, shunt_b;
    bool generator, load, suscep;
  };
  const Case cases[] = {
      {0, 0, 0, false, false, false},   {1, 10, 0.2f, false, true, true},
      {2, -5, -0.5f, true, false, false}, {3, 0.01f, 0, true, true, false},
  };
  for (const Case& k : cases) {
    new_network();
    int n = add_bus(100, 100, 140, 100);
    bus[n - 1].type = k.type;
    bus[n - 1].gen_mw = 50;
    bus[n - 1].load_mw = k.load_mw;
    bus[n - 1].shunt_b = k.shunt_b;
    Gbus[n - 1].gen_x = 100;
    Gbus[n - 1].gen_y = 100;
    Gbus[n - 1].load_dir = 2;
    Gbus[n - 1].load_x = 200;
    Gbus[n - 1].load_y = 100;
    Gbus[n - 1].shunt_dir = 3;
    Gbus[n - 1].shunt_x = 300;
    Gbus[n - 1].shunt_y = 100;
    std::string what = "type " + std::to_string(k.type);
    EXPECT_EQ(!capture([n] { Plot_Bus_Generator(n - 1); }).segments.empty(), k.generator) << what;
    Captured load = capture([n] { Plot_Bus_Load(n - 1); });
    EXPECT_EQ(!load.segments.empty(), k.load) << what;
    if (k.load) {
      EXPECT_TRUE(has_segment(load, 200, 100, 200, 80)) << what;
    }
    Captured suscep = capture([n] { Plot_Bus_Suscep(n - 1); });
    EXPECT_EQ(!suscep.segments.empty(), k.suscep) << what;
    if (k.suscep) {
      EXPECT_TRUE(has_segment(suscep, 300, 100, 320, 100)) << what;
    }
  }
}

TEST(Equipment, GeneratorTextsShowBesideTheCircleOnlyWhenTurnedOnAtAReadableScale) {
  use_window(400, 400);
  new_network();
  int n = add_bus(100, 100, 140, 100);
  bus[n - 1].type = 2;
  bus[n - 1].gen_mw = 123.987f;
  bus[n - 1].gen_mvar = -45.6f;
  Gbus[n - 1].gen_x = 200;
  Gbus[n - 1].gen_y = 150;

  Show_Generator_Texts(generator_text_min_scale * 0.9f);
  EXPECT_TRUE(capture([n] { Plot_Bus_Generator(n - 1); }).bitmaps.empty());

  Show_Generator_Texts(generator_text_min_scale);
  Captured c = capture([n] { Plot_Bus_Generator(n - 1); });
  Show_Generator_Texts(0);
  ASSERT_EQ(c.bitmaps.size(), std::string("123 MW").size() + std::string("-45 MVAR").size());
  for (const Vertex& v : c.bitmaps) {
    EXPECT_GT(v.x, 200 + 5.5f);  // right of the circle, clear of the upright symbol
    EXPECT_NEAR(v.y, 150 + 20.5f, 14);
    EXPECT_TRUE(colour_is(v, text_color));
  }
  EXPECT_TRUE(capture([n] { Plot_Bus_Generator(n - 1); }).bitmaps.empty()) << "turned off again";
}

// Regression: truncating a small negative output gave a negative zero, written "-0 MW".
TEST(Equipment, GeneratorTextsOfASmallNegativeOutputReadZeroWithoutASign) {
  use_window(400, 400);
  new_network();
  int n = add_bus(100, 100, 140, 100);
  bus[n - 1].type = 2;
  bus[n - 1].gen_mw = -0.4f;
  bus[n - 1].gen_mvar = -0.7f;
  Gbus[n - 1].gen_x = 200;
  Gbus[n - 1].gen_y = 150;

  Show_Generator_Texts(generator_text_min_scale);
  Captured c = capture([n] { Plot_Bus_Generator(n - 1); });
  Show_Generator_Texts(0);
  EXPECT_EQ(c.bitmaps.size(), std::string("0 MW").size() + std::string("0 MVAR").size());
}

TEST(Equipment, GeneratorTextsOfALyingSymbolStandAboveItAndOffItsBus) {
  use_window(400, 400);
  const float scale = 2.0f;  // pixels per unit the diagram draws at
  set_view(100, 100 + 400 / scale, 50, 50 + 400 / scale);
  const float mw_width = static_cast<float>(glutBitmapLength(fonte1, reinterpret_cast<const unsigned char*>("80 MW")));
  for (int dir : {3, 4}) {
    Show_Generator_Texts(scale);
    Captured c = capture([dir] { Plot_Generator(dir, 200, 150, "80 MW", "9 MVAR"); });
    Show_Generator_Texts(0);
    const float cx = dir == 3 ? 220.5f : 179.5f;  // circle centre; the bus is at x 200
    ASSERT_EQ(c.bitmaps.size(), 5u + 6u) << dir;
    for (const Vertex& v : c.bitmaps) EXPECT_GT(v.y, 150 + 5.5f) << "above the circle, " << dir;
    if (dir == 3) {
      EXPECT_NEAR(c.bitmaps.front().x, cx - 5.5f, 1e-3) << "starts at the circle's bus side";
    } else {
      EXPECT_NEAR(c.bitmaps.front().x + mw_width / scale, cx + 5.5f, 1e-3)
          << "ends at the circle's bus side";
    }
  }
}

// ---------------------------------------------------------------- buses

TEST(Bus, BarIsThreePixelsInTheOverviewAndThreeTimesTheZoomInTheDetail) {
  use_window(200, 200);
  struct Case {
    bool detail;
    float zoom;
    int half_rows;  // rows painted each side of the centre row
    float symbols;  // a dense network's symbol scale thins the detail's bars with its symbols
  };
  for (const Case& k : {Case{false, 1, 1, 1}, Case{false, 4, 1, 1}, Case{true, 1, 1, 1}, Case{true, 2, 3, 1},
                        Case{true, 4, 3, 0.5f}, Case{false, 4, 1, 0.5f}}) {
    new_network();
    zf = k.zoom;
    symbol_scale = k.symbols;
    int n = add_bus(50.5f, 100.5f, 150.5f, 100.5f);
    clear_white();
    if (k.detail) {
      Plot_Bus(n - 1);
    } else {
      Plot_Bus1(n - 1);
    }
    // width 3 covers rows 99..101; width 6 covers rows 97..102
    int first = k.half_rows == 1 ? 99 : 97, last = k.half_rows == 1 ? 101 : 102;
    std::string what = std::string(k.detail ? "detail" : "overview") + " zoom " + std::to_string(k.zoom);
    for (int row = first; row <= last; ++row) EXPECT_EQ(pixel_at(100, row), BLUE) << what << " row " << row;
    EXPECT_EQ(pixel_at(100, first - 1), WHITE) << what;
    EXPECT_EQ(pixel_at(100, last + 1), WHITE) << what;
    GLfloat width, colour[4];
    glGetFloatv(GL_LINE_WIDTH, &width);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(width, 1.0f) << what;
    EXPECT_EQ(colour[2], 1.0f) << what;
  }
}

TEST(Bus, SinglePointBusIsASmoothDotAndLeavesBlendingOff) {
  use_window(200, 200);
  struct Case {
    bool detail;
    float zoom;
    int reach;  // pixels from the centre still covered
  };
  for (const Case& k : {Case{false, 1, 0}, Case{true, 3, 2}}) {
    new_network();
    zf = k.zoom;
    int n = add_bus(100.5f, 100.5f, 100.5f, 100.5f);
    clear_white();
    Captured c = capture([&] { k.detail ? Plot_Bus(n - 1) : Plot_Bus1(n - 1); });
    EXPECT_TRUE(c.segments.empty());
    ASSERT_EQ(c.points.size(), 1u);
    EXPECT_TRUE(near(c.points[0].x, c.points[0].y, 100.5f, 100.5f));
    clear_white();
    k.detail ? Plot_Bus(n - 1) : Plot_Bus1(n - 1);
    Rgb centre = pixel_at(100, 100);
    EXPECT_GT(centre.b, 200);
    EXPECT_LT(centre.r, 100);
    Rgb reach = pixel_at(100 + k.reach, 100);
    EXPECT_GT(reach.b, reach.r) << "covered " << k.reach << " px out";
    EXPECT_EQ(pixel_at(100 + k.reach + 3, 100), WHITE);
    EXPECT_EQ(pixel_at(100 + k.reach + 2, 100 + k.reach + 2), WHITE) << "round, not square";
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending is put back";
    EXPECT_FALSE(glIsEnabled(GL_POINT_SMOOTH));
    GLfloat size;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
  }
}

TEST(Bus, NumberLabelSitsLeftOfTheFirstEndOnlyWhenInfoIsOn) {
  use_window(400, 400);
  struct Case {
    bool detail;
    float zoom;
    int number;
    float offset;
    const char* label;
  };
  const Case cases[] = {{false, 1, 176, 5, "176"},   {false, 2, 7, 2.5f, "7"},
                        {true, 1, 176, 60, "176"},   {true, 4, 42, 15, "42"},
                        {true, 1, 1000, 60, "1000"},  // whole: "1e+03" named no bus of a large network
                        {true, 1, 13659, 60, "13659"}};
  for (const Case& k : cases) {
    new_network();
    zf = k.zoom;
    int n = add_bus(200, 100, 260, 100);
    bus[n - 1].number = k.number;
    auto draw = [&] { k.detail ? Plot_Bus(n - 1) : Plot_Bus1(n - 1); };
    info = 0;
    EXPECT_TRUE(capture(draw).bitmaps.empty());
    info = 1;
    Captured c = capture(draw);
    ASSERT_EQ(c.bitmaps.size(), std::string(k.label).size()) << k.label;
    EXPECT_TRUE(near(c.bitmaps[0].x, c.bitmaps[0].y, 200 - k.offset, 98)) << k.label;
    EXPECT_TRUE(colour_is(c.bitmaps[0], text_color));
    EXPECT_TRUE(colour_is(c.segments.at(0).a, bus_color));
  }
}

// The imported diagram's layout leaves room for texts by these sizes: they must be the font's.
TEST(Bus, TextSizesTheLayoutKeepsRoomForAreTheFonts) {
  use_window(100, 100);
  auto width = [](const char* text) {
    return glutBitmapLength(look::text_font(), reinterpret_cast<const unsigned char*>(text));
  };
  EXPECT_EQ(width("0123456789"), 10 * look::digit_width_px);
  EXPECT_LE(width("-123456 MVAR"), look::generator_text_width_px);
  EXPECT_LE(width("-123456 MW"), look::generator_text_width_px);
}

TEST(Bus, BusMissingFromTheTableIsNotDrawn) {
  use_window(400, 400);
  new_network();
  int n = add_bus(100, 100, 140, 100);
  bus[n - 1].type = 3;
  bus[n - 1].load_mw = 5;
  bus[n - 1].shunt_b = 1;
  info = 1;
  for (int k : {-1, n, n + 500, 100000}) {
    Captured c = capture([k] {
      Plot_Bus1(k);
      Plot_Bus(k);
      Plot_Bus_Generator(k);
      Plot_Bus_Load(k);
      Plot_Bus_Suscep(k);
    });
    EXPECT_TRUE(c.segments.empty() && c.points.empty() && c.bitmaps.empty()) << "index " << k;
  }
  EXPECT_FALSE(capture([n] { Plot_Bus1(n - 1); }).segments.empty());
}
