// The N-1 view and the flow arrows in the overview and detail diagrams, on a solved triangle:
// colours, discs and pies by the worst post-contingency loading; the legend; arrowheads that
// point the way the power flows, at a fixed size on screen.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "diagram/detail.h"
#include "diagram/overview.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"
#include "tests/diagram/feedback.h"
#include "tests/support/network.h"

using namespace support;

namespace {

const float RED_RGB[3] = {1, 0, 0}, BLUE_RGB[3] = {0, 0, 1};
const int HOUR = 5;
const float MARKER[3][2] = {{110.5f, 210.5f}, {200.5f, 310.5f}, {290.5f, 210.5f}};

// Bus 1 (left) feeds 90 MW to bus 3 (bottom) directly (branch 0, 60 MW) and through bus 2
// (branches 1 and 2, 30 MW). Branch 2 is listed from bus 3 to bus 2 although its polyline starts
// at bus 2. Ratings of 100 MW: 60 %, 30 %, 30 % in the base case, 90 % each after the worst outage.
void solved_triangle() {
  new_network();
  loadflow_forget_factor();
  n1_forget();
  add_bus(20.5f, 300.5f, 20.5f, 320.5f);
  add_bus(380.5f, 300.5f, 380.5f, 320.5f);
  add_bus(200.5f, 100.5f, 200.5f, 120.5f);
  set_polyline(add_branch(1, 3, 0), {{20.5f, 310.5f}, {200.5f, 110.5f}}, MARKER[0][0], MARKER[0][1]);
  set_polyline(add_branch(1, 2, 0), {{20.5f, 310.5f}, {380.5f, 310.5f}}, MARKER[1][0], MARKER[1][1]);
  set_polyline(add_branch(3, 2, 0), {{380.5f, 310.5f}, {200.5f, 110.5f}}, MARKER[2][0], MARKER[2][1]);
  for (int k = 0; k < 3; ++k) branch[k].x = 0.1f;
  for (int h = 0; h < HOURS; ++h) {
    bus_dsp[0].gen[h] = 90;
    bus_dsp[2].load[h] = 90;
    simulator(h);
  }
  n1_update();  // as the command that changed the day would: drawing only reads
  horario = -1;
}

float whole_window[4] = {0, 0, 400, 400};

class N1_View : public ::testing::Test {
 protected:
  void SetUp() override {
    use_window(400, 400);
    solved_triangle();
    ASSERT_TRUE(loadflow_last_ok());
    detail_visible_coords = whole_window;
  }
  void TearDown() override {
    detail_visible_coords = nullptr;
    reset_state();
  }
};

// The captured line from a to b (its first vertex carries its colour), as the window drew it.
const Vertex* line_from(const Captured& c, float ax, float ay, float bx, float by) {
  return segment_joining(c, ax, ay, bx, by, 0.5f);
}

// Filled shapes with a vertex within r of (x, y).
int fills_near(const Captured& c, float x, float y, float r) {
  int n = 0;
  for (const auto& p : c.polygons)
    for (const Vertex& v : p)
      if (near(v.x, v.y, x, y, r)) {
        ++n;
        break;
      }
  return n;
}

void draw_overview() { Plot_Main(); }
void draw_detail() { Plot_Detail(); }

TEST_F(N1_View, NormalModeColoursEveryBranchByItsWorstLoadingOfTheDay) {
  for (auto draw : {draw_overview, draw_detail}) {
    n1_view = 0;
    Captured base = capture(draw);
    n1_view = 1;
    Captured n1 = capture(draw);
    n1_view = 0;
    Captured again = capture(draw);
    const float ends[3][4] = {{20.5f, 310.5f, 200.5f, 110.5f}, {20.5f, 310.5f, 380.5f, 310.5f},
                              {380.5f, 310.5f, 200.5f, 110.5f}};
    for (int k = 0; k < 3; ++k) {
      const float* e = ends[k];
      const Vertex* b = line_from(base, e[0], e[1], e[2], e[3]);
      const Vertex* w = line_from(n1, e[0], e[1], e[2], e[3]);
      const Vertex* a = line_from(again, e[0], e[1], e[2], e[3]);
      ASSERT_TRUE(b && w && a) << "branch " << k;
      EXPECT_TRUE(colour_is(*b, BLUE_RGB)) << "branch " << k;  // at most 60 %
      EXPECT_TRUE(colour_is(*w, RED_RGB)) << "branch " << k;   // 90 % after an outage
      EXPECT_TRUE(colour_is(*a, BLUE_RGB)) << "branch " << k;
    }
  }
}

TEST_F(N1_View, IntervalModeMarksTheBranchesOverloadedAfterAnOutage) {
  show_interval = 1;
  horario = HOUR;
  for (auto draw : {draw_overview, draw_detail}) {
    n1_view = 0;
    Captured base = capture(draw);
    n1_view = 1;
    Captured n1 = capture(draw);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(fills_near(base, MARKER[k][0], MARKER[k][1], 16), 0) << "branch " << k;
      EXPECT_GT(fills_near(n1, MARKER[k][0], MARKER[k][1], 16), 0) << "branch " << k;
    }
  }
  n1_view = 1;
  Captured pie = capture(draw_detail);
  // "90%" beside the pie, clear of it, and under it the outage that loads the branch so.
  const int outage = n1_dsp[0].worst_outage[HOUR];
  ASSERT_GE(outage, 1);
  const std::string out = "out " + std::to_string(outage);
  int label = 0, below = 0;
  for (const Vertex& v : pie.bitmaps) {
    if (!near(v.x, v.y, MARKER[0][0], MARKER[0][1], 40)) continue;
    ++label;
    below += v.y < pie.bitmaps.front().y - 1;
  }
  EXPECT_EQ(label, static_cast<int>(3 + out.size()));
  EXPECT_EQ(below, static_cast<int>(out.size()));
  n1_view = 0;
  label = 0;
  for (const Vertex& v : capture(draw_detail).bitmaps) label += near(v.x, v.y, MARKER[0][0], MARKER[0][1], 40);
  EXPECT_EQ(label, 0) << "60 % in the base view: no pie, no label";
}

// A redraw only reads: a new load flow of an hour is not screened by drawing either diagram in the
// N-1 view (it was, at once or by starting the screening thread, inside the display callback);
// the command that changed the day brings the results in step.
TEST_F(N1_View, RedrawsOnlyReadTheResults) {
  bus_dsp[0].gen[HOUR] = 60;
  bus_dsp[2].load[HOUR] = 60;
  simulator(HOUR);
  n1_view = 1;
  horario = HOUR;
  const float before = n1_dsp[1].worst_percent[HOUR];
  for (auto draw : {draw_overview, draw_detail}) {
    capture(draw);
    capture(draw);
  }
  EXPECT_EQ(n1_stale_hours(), std::vector<int>{HOUR});
  EXPECT_FALSE(n1_screening());
  EXPECT_EQ(n1_dsp[1].worst_percent[HOUR], before);
  n1_keep_up();  // what Simulate does after its load flow
  EXPECT_TRUE(n1_stale_hours().empty());
  EXPECT_NEAR(n1_dsp[1].worst_percent[HOUR], 60.0f, 1e-3);  // 60 MW over one path of 100 MW
}

TEST_F(N1_View, LegendNamesTheViewInTheUpperLeftCorner) {
  for (auto draw : {draw_overview, draw_detail}) {
    n1_view = 0;
    clear_white();
    draw();
    EXPECT_EQ(read_pixels(0, 360, 400, 40).count(BLACK, 0), 0);
    n1_view = 1;
    clear_white();
    draw();
    EXPECT_GT(read_pixels(0, 370, 400, 30).count(BLACK, 0), 200);  // frame and text
    EXPECT_EQ(read_pixels(0, 360, 400, 10).count(BLACK, 0), 0);  // and nothing below it
  }
}

// Arrowheads drawn near branch k's marker: the triangles' vertices.
std::vector<std::vector<Vertex>> arrows_at(const Captured& c, int k, float reach) {
  std::vector<std::vector<Vertex>> out;
  for (const auto& p : c.polygons)
    if (p.size() == 3 && near(p[0].x, p[0].y, MARKER[k][0], MARKER[k][1], reach)) out.push_back(p);
  return out;
}

// Unit vector from the middle of the base to the tip of a drawn arrowhead; its length.
void arrow_shape(const std::vector<Vertex>& t, float dir[2], float* length) {
  // The tip is the vertex farthest from the other two.
  int tip = 0;
  float best = -1;
  for (int i = 0; i < 3; ++i) {
    const Vertex& a = t[(i + 1) % 3];
    const Vertex& b = t[(i + 2) % 3];
    float mx = 0.5f * (a.x + b.x) - t[i].x, my = 0.5f * (a.y + b.y) - t[i].y;
    float d = std::sqrt(mx * mx + my * my);
    if (d > best) {
      best = d;
      tip = i;
    }
  }
  const Vertex& a = t[(tip + 1) % 3];
  const Vertex& b = t[(tip + 2) % 3];
  dir[0] = (t[tip].x - 0.5f * (a.x + b.x)) / best;
  dir[1] = (t[tip].y - 0.5f * (a.y + b.y)) / best;
  *length = best;
}

TEST_F(N1_View, ArrowsPointTheWayThePowerFlowsAtTheCurrentHour) {
  show_interval = 1;
  horario = HOUR;
  flow_arrows = 1;
  // Power runs 1 -> 3, 1 -> 2 and 2 -> 3 (against branch 2's table ends, along its polyline).
  const float hyp = std::hypot(180.0f, 200.0f);
  const float expected[3][2] = {{180 / hyp, -200 / hyp}, {1, 0}, {-180 / hyp, -200 / hyp}};
  for (auto draw : {draw_overview, draw_detail}) {
    Captured c = capture(draw);
    for (int k = 0; k < 3; ++k) {
      auto arrows = arrows_at(c, k, 10);
      ASSERT_EQ(arrows.size(), 1u) << "branch " << k;
      float dir[2], length;
      arrow_shape(arrows[0], dir, &length);
      EXPECT_NEAR(dir[0], expected[k][0], 1e-3) << "branch " << k;
      EXPECT_NEAR(dir[1], expected[k][1], 1e-3) << "branch " << k;
      EXPECT_NEAR(length, 14, 0.1) << "branch " << k;  // pixels = diagram units here
    }
  }
  // The same power the other way: bus 3 generates, bus 1 takes it.
  for (int h = 0; h < HOURS; ++h) {
    bus_dsp[0].gen[h] = 0;
    bus_dsp[0].load[h] = 90;
    bus_dsp[2].gen[h] = 90;
    bus_dsp[2].load[h] = 0;
    simulator(h);
  }
  horario = HOUR;
  Captured reversed = capture(draw_overview);
  auto arrows = arrows_at(reversed, 1, 10);
  ASSERT_EQ(arrows.size(), 1u);
  float dir[2], length;
  arrow_shape(arrows[0], dir, &length);
  EXPECT_NEAR(dir[0], -1, 1e-3);
  EXPECT_NEAR(dir[1], 0, 1e-3);
}

TEST_F(N1_View, ArrowsKeepTheirSizeOnScreenAtEveryZoom) {
  show_interval = 1;
  horario = HOUR;
  flow_arrows = 1;
  for (float width : {100.0f, 400.0f, 1600.0f}) {  // 4, 1 and 1/4 pixels per unit
    float view[4] = {200.5f - width / 2, 310.5f - width / 2, 200.5f + width / 2, 310.5f + width / 2};
    set_view(view[0], view[2], view[1], view[3]);
    detail_visible_coords = view;
    Captured c = capture(draw_detail);
    auto arrows = arrows_at(c, 1, width / 40);
    ASSERT_EQ(arrows.size(), 1u) << width;
    float dir[2], length;
    arrow_shape(arrows[0], dir, &length);
    EXPECT_NEAR(length, 14 * width / 400, 0.01 * width) << width;
  }
  detail_visible_coords = whole_window;
}

TEST_F(N1_View, NoArrowsWhenOffInNormalModeOrWithoutAnHour) {
  struct Case {
    int arrows, interval, hour;
  };
  for (const Case& k : {Case{0, 1, HOUR}, Case{1, 0, -1}, Case{1, 1, -1}}) {
    flow_arrows = k.arrows;
    show_interval = k.interval;
    horario = k.hour;
    for (auto draw : {draw_overview, draw_detail}) {
      Captured c = capture(draw);
      for (int b = 0; b < 3; ++b) EXPECT_TRUE(arrows_at(c, b, 10).empty()) << k.arrows << k.interval << k.hour;
    }
  }
}

}  // namespace
