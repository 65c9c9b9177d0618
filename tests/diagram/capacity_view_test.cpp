// What the diagrams say of capacities the network's source did not give: branches without a
// capacity drawn grey in every mode and view, and the legend line "capacities estimated for N of M
// branches" (in the overview always, in the detail window with the N-1 view).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/detail.h"
#include "diagram/loading_view.h"
#include "diagram/look.h"
#include "diagram/overview.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "tests/diagram/feedback.h"
#include "tests/support/network.h"

using namespace support;

namespace {

const float BLUE_RGB[3] = {0, 0, 1};

// A triangle of 100 MW branches carrying 60, 30 and 30 MW: branch 0 rated, branch 1 an estimate
// (no rating), branch 2 without capacity.
void triangle() {
  new_network();
  loadflow_forget_factor();
  n1_forget();
  add_bus(20.5f, 300.5f, 20.5f, 320.5f);
  add_bus(380.5f, 300.5f, 380.5f, 320.5f);
  add_bus(200.5f, 100.5f, 200.5f, 120.5f);
  set_polyline(add_branch(1, 3, 0.1f), {{20.5f, 310.5f}, {200.5f, 110.5f}}, 110.5f, 210.5f);
  set_polyline(add_branch(1, 2, 0.1f), {{20.5f, 310.5f}, {380.5f, 310.5f}}, 200.5f, 310.5f);
  set_polyline(add_branch(3, 2, 0.1f, 0), {{380.5f, 310.5f}, {200.5f, 110.5f}}, 290.5f, 210.5f);
  branch[1].rating1 = 0;
  for (int h = 0; h < HOURS; ++h) {
    bus_dsp[0].gen[h] = 90;
    bus_dsp[2].load[h] = 90;
    simulator(h);
  }
  horario = -1;
}

float whole_window[4] = {0, 0, 400, 400};

class Capacity_View : public ::testing::Test {
 protected:
  void SetUp() override {
    use_window(400, 400);
    triangle();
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

void draw_overview() { Plot_Main(); }
void draw_detail() { Plot_Detail(); }

TEST_F(Capacity_View, BranchWithoutCapacityIsGreyInEveryModeAndView) {
  const struct {
    int interval, n1;
  } modes[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 0}};
  for (const auto& m : modes)
    for (auto draw : {draw_overview, draw_detail}) {
      SCOPED_TRACE("interval " + std::to_string(m.interval) + ", N-1 " + std::to_string(m.n1));
      show_interval = m.interval;
      horario = m.interval ? 5 : -1;
      n1_view = m.n1;
      Captured c = capture(draw);
      const Vertex* none = line_from(c, 380.5f, 310.5f, 200.5f, 110.5f);
      const Vertex* estimated = line_from(c, 20.5f, 310.5f, 380.5f, 310.5f);
      ASSERT_TRUE(none && estimated);
      EXPECT_TRUE(colour_is(*none, look::no_capacity));
      EXPECT_FALSE(colour_is(*estimated, look::no_capacity));
      if (!m.interval && !m.n1) {
        EXPECT_TRUE(colour_is(*estimated, BLUE_RGB));
      }
    }
  // Picked, it is green like any other.
  show_interval = 0;
  n1_view = 0;
  selected_branch = 2;
  Captured c = capture(draw_overview);
  const Vertex* picked = line_from(c, 380.5f, 310.5f, 200.5f, 110.5f);
  ASSERT_TRUE(picked);
  EXPECT_TRUE(colour_is(*picked, look::selected));
}

TEST_F(Capacity_View, LegendSaysHowManyCapacitiesAreEstimates) {
  EXPECT_EQ(estimated_capacities_text(), "capacities estimated for 1 of 3 branches");
  n1_view = 0;
  EXPECT_EQ(legend_lines(Legend_Window::overview), std::vector<std::string>{"capacities estimated for 1 of 3 branches"});
  EXPECT_TRUE(legend_lines(Legend_Window::detail).empty());
  n1_view = 1;
  for (Legend_Window w : {Legend_Window::overview, Legend_Window::detail}) {
    const std::vector<std::string> lines = legend_lines(w);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "capacities estimated for 1 of 3 branches");
    EXPECT_GT(legend_height_px(w), look::legend_strip_px);
  }

  // Drawn: in the overview a one-line box in normal view, two lines (reaching lower) in the N-1
  // view; in the detail window only with the N-1 view.
  const struct {
    void (*draw)();
    int n1;
    bool first_line, second_line;
  } pictures[] = {{draw_overview, 0, true, false}, {draw_overview, 1, true, true},
                  {draw_detail, 0, false, false},  {draw_detail, 1, true, true},
                  {draw_overview, 0, true, false}};
  for (const auto& p : pictures) {
    SCOPED_TRACE(std::string(p.draw == draw_overview ? "overview" : "detail") + ", N-1 " + std::to_string(p.n1));
    n1_view = p.n1;
    clear_white();
    p.draw();
    EXPECT_EQ(read_pixels(0, 376, 400, 18).count(BLACK, 0) > 150, p.first_line);
    EXPECT_EQ(read_pixels(0, 362, 400, 12).count(BLACK, 0) > 100, p.second_line);
    EXPECT_EQ(read_pixels(0, 340, 400, 20).count(BLACK, 0), 0) << "nothing below it";
  }

  // Every capacity a rating: no line of its own, no legend in normal view.
  branch[1].rating1 = 100;
  n1_view = 0;
  EXPECT_EQ(estimated_capacities_text(), "");
  EXPECT_TRUE(legend_lines(Legend_Window::overview).empty());
  EXPECT_EQ(legend_height_px(Legend_Window::overview), 0);
  clear_white();
  draw_overview();
  EXPECT_EQ(read_pixels(0, 340, 400, 60).count(BLACK, 0), 0);
}

}  // namespace
