// The evolution chart lays out in the part of its window that the panel leaves free: every hour's
// point shows there, inside the grid; a value above the scale is marked by a triangle on the
// grid's top edge instead of a curve running over the title. The panel fits its texts however many
// branches the network has.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/profile.h"
#include "tests/support/network.h"
#include "tests/ui/ring_network.h"

#include "charts/evolution_chart.h"
#include "glui/glui.h"
#include "model/state.h"
#include "tests/support/panels.h"
#include "tests/ui/viewer_harness.h"
#include "ui/evolution_panels.h"
#include "ui/evolution_window.h"

namespace {

// Window pixel (y down) of chart point (x, y) in the current window.
void chart_pixel(double x, double y, int* px, int* py) {
  GLint vp[4];
  GLdouble pr[16], mv[16], X, Y, Z;
  glGetIntegerv(GL_VIEWPORT, vp);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  gluProject(x, y, 0, mv, pr, vp, &X, &Y, &Z);
  *px = static_cast<int>(X);
  *py = glutGet(GLUT_WINDOW_HEIGHT) - 1 - static_cast<int>(Y);
}

bool blue(const support::Rgb& p) { return p.b > 200 && p.r < 80 && p.g < 80; }

}  // namespace

TEST(EvolutionLayout, EveryHourShowsInsideTheGridAboveThePanel) {
  tiny_network();
  open_viewer();
  const int b = 0;
  const float C = branch_dsp[b].capacity;
  ASSERT_GT(C, 0);
  // 8 to 21 % all day, one hour at 0, two hours above the scale.
  for (int h = 0; h < HOURS; ++h) branch_dsp[b].flow[h] = C * (0.08f + 0.13f * h / 23);
  branch_dsp[b].flow[0] = 0;
  branch_dsp[b].flow[10] = branch_dsp[b].flow[11] = 1.3f * C;
  for (int k = 0; k < 2; ++k) {  // opened, then shown again
    open_evolution_window(b);
    const Evolution_Panel p = newest_evolution_panel();
    support::wait_panel_shown(p.glui);
    support::pump_for(300);
    glutSetWindow(p.window);
    const support::Picture shot = support::capture(p.window);
    const int panel_top = p.glui->y;
    int gx0, gy_bottom, gx1, gy_top;
    chart_pixel(shift_ev, shift_ev2, &gx0, &gy_bottom);
    chart_pixel(shift_ev + 25 * step_ev, shift_ev2 + C, &gx1, &gy_top);
    ASSERT_LT(gy_bottom, panel_top) << "the grid's zero line is behind the panel";
    for (int h = 0; h < HOURS; ++h) {
      SCOPED_TRACE(h);
      const float f = branch_dsp[b].flow[h];
      int x, y;
      chart_pixel(shift_ev + step_ev * (h + 1), shift_ev2 + std::min(f, C), &x, &y);
      EXPECT_LT(y, panel_top);
      EXPECT_GE(y, gy_top - 1);
      EXPECT_LE(y, gy_bottom + 1);
      if (f > C) {
        // The triangle just under the top edge, in the curve's colour.
        EXPECT_TRUE(blue(shot.at(x, gy_top + 3))) << "no mark for a value above the scale";
      }
    }
    // Nothing of the curve above the grid.
    int above = 0;
    for (int y = 0; y < gy_top - 1; ++y)
      for (int x = gx0; x <= gx1; ++x) above += blue(shot.at(x, y));
    EXPECT_EQ(above, 0) << "the curve runs above the grid";
  }
}

// The ring, or the ring with parallel branches beside its first until it has `branches` (a network
// of a utility's size in branch numbers, quick to solve).
void ring_with_branches(int branches) {
  build_ring_network();
  while (branch_num < branches) support::add_branch(1, 2, 1000.0f, 100.0f);
  start_data();
  horario = -1;
}

// Window pixels right of the panel's controls: 0 when every control fits in the window.
int overflow_px(GLUI* g, int window_width) {
  int over = 0;
  for (const GLUI_Control* c : g->get_controls()) over = std::max(over, c->lx + c->lw - window_width);
  return over;
}

struct Branches_Case {
  int branches;
  const char* longest_load;  // the longest LOAD line such a network shows in the N-1 view
};

class EvolutionPanel : public ::testing::TestWithParam<Branches_Case> {};

TEST_P(EvolutionPanel, FitsItsTextsAndNamesTheBranchWhole) {
  const Branches_Case& c = GetParam();
  ring_with_branches(c.branches);
  open_viewer();
  const int b = branch_num - 1;
  branch_dsp[b].capacity = 100;  // the ring's last branch has none; this one opens a window
  open_evolution_window(b);
  const Evolution_Panel p = newest_evolution_panel();
  support::wait_panel_shown(p.glui);
  glutSetWindow(p.window);
  ASSERT_TRUE(support::pump_until([&] { return overflow_px(p.glui, glutGet(GLUT_WINDOW_WIDTH)) <= 0; }))
      << "the panel runs " << overflow_px(p.glui, glutGet(GLUT_WINDOW_WIDTH)) << " px past the window";
  EXPECT_GE(glutGet(GLUT_WINDOW_WIDTH), 292);
  EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 310);

  bool named = false;
  for (const GLUI_Control* k : p.glui->get_controls()) named |= k->name == "BRANCH: " + std::to_string(b);
  EXPECT_TRUE(named) << "no text \"BRANCH: " << b << "\"";

  // The longest LOAD line moves nothing and stays inside the window.
  const GLUI_Control* hour = p.hour;
  const int hour_x = hour->lx;
  p.load_txt->set_name(c.longest_load);
  support::pump();
  EXPECT_EQ(hour->lx, hour_x) << "the Hour spinner moved";
  EXPECT_LE(overflow_px(p.glui, glutGet(GLUT_WINDOW_WIDTH)), 0);
}

INSTANTIATE_TEST_SUITE_P(Networks, EvolutionPanel,
                         ::testing::Values(Branches_Case{4, "LOAD: 87.58723 MW, out none"},
                                           Branches_Case{15115, "LOAD: 87.58723 MW, out 15114"}),
                         [](const auto& info) { return "Branches" + std::to_string(info.param.branches); });
