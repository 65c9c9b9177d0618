// What a pick does with the branch it found, and the "Branch Load Evolution" windows it opens.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "tests/ui/viewer_harness.h"
#include "ui/commands.h"
#include "ui/detail_window.h"
#include "ui/evolution_window.h"
#include "ui/picking.h"
#include "ui/evolution_panels.h"

namespace {

class Picking : public ::testing::Test {
 protected:
  void SetUp() override {
    tiny_network();
    open_viewer();
    processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
    support::pump();
  }
};

// Runs pick_branch on branch k (what a Shift+click that found it does) and returns what it printed.
std::string pick_output(int k) {
  testing::internal::CaptureStdout();
  pick_branch(k);
  return testing::internal::GetCapturedStdout();
}

std::vector<std::string> panel_texts(GLUI* g) {
  std::vector<std::string> v;
  for (const GLUI_Control* c : g->get_controls())
    if (dynamic_cast<const GLUI_StaticText*>(c) && *c->get_name()) v.push_back(c->get_name());
  return v;
}

}  // namespace

TEST_F(Picking, NoBranchOrOneNotOfTheNetworkSelectsNothing) {
  for (int k : {-1, 4, 1 << 30}) {
    SCOPED_TRACE(k);
    selected_branch = -1;
    EXPECT_EQ(pick_output(k), "hits = 0\n");
    EXPECT_EQ(selected_branch, -1);
    EXPECT_EQ(evolution_window_count(), 0);
  }
}

TEST_F(Picking, ABranchIsSelectedPrintedAndOpensItsChart) {
  horario = 7;
  const std::string out = pick_output(1);
  EXPECT_EQ(out, "hits = 1\n   Hit Branch 1 -- goes from bus 2 to 3\n");
  EXPECT_EQ(selected_branch, 1);
  ASSERT_EQ(evolution_window_count(), 1);
  support::pump();
  EXPECT_EQ(support::title(newest_evolution_panel().window), "Branch Load Evolution");
  support::Geometry g = support::geometry(newest_evolution_panel().window);
  EXPECT_EQ(g.x, 800);
  EXPECT_EQ(g.y, 130);
  EXPECT_GE(g.w, 292);  // as wide as its panel needs, the default at least
  EXPECT_EQ(g.h, 310);
  EXPECT_EQ(evolution_window_branch(newest_evolution_panel().window), 1);

  const std::vector<std::string> texts = panel_texts(newest_evolution_panel().glui);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "BRANCH: 1");
  EXPECT_EQ(texts[1], "From 2 to 3");
  char load[64];
  std::snprintf(load, sizeof load, "LOAD: %.7g MW", branch_dsp[1].flow[7]);
  EXPECT_EQ(texts[2], load);
  EXPECT_EQ(newest_evolution_panel().load_txt->name, load);
  EXPECT_EQ(newest_evolution_panel().hour->get_int_val(), 7);
  EXPECT_EQ(newest_evolution_panel().hour->get_live(), &horario);
  EXPECT_EQ(newest_evolution_panel().hour->get_id(), CB_HOUR);
}

// Its flows mean something without a capacity: the window opens on them (the chart says "no
// capacity" and scales to the largest flow).
TEST_F(Picking, BranchWithoutCapacityOpensItsFlows) {
  horario = 7;
  const std::string out = pick_output(3);
  EXPECT_EQ(out, "hits = 1\n   Hit Branch 3 -- goes from bus 4 to 1\n");
  EXPECT_EQ(selected_branch, 3);
  ASSERT_EQ(evolution_window_count(), 1);
  EXPECT_EQ(evolution_window_branch(newest_evolution_panel().window), 3);
  char load[64];
  std::snprintf(load, sizeof load, "LOAD: %.7g MW", branch_dsp[3].flow[7]);
  EXPECT_EQ(newest_evolution_panel().load_txt->name, load);
}

TEST_F(Picking, WithNoHourSelectedTheChartOpensOnHourZero) {
  horario = -1;  // right after "Stop!"
  pick_output(0);
  EXPECT_EQ(horario, 0);
  char load[64];
  std::snprintf(load, sizeof load, "LOAD: %.7g MW", branch_dsp[0].flow[0]);
  EXPECT_EQ(newest_evolution_panel().load_txt->name, load);
}

TEST_F(Picking, EachEvolutionWindowKeepsItsOwnBranchAndCloseReleasesItsOwnWindow) {
  const std::size_t panels = GLUI_Master.get_guis().size();
  pick_output(0);
  const int older = newest_evolution_panel().window;
  GLUI* older_panel = newest_evolution_panel().glui;
  pick_output(2);
  const int newer = newest_evolution_panel().window;
  support::pump();
  ASSERT_NE(older, newer);
  EXPECT_EQ(evolution_window_branch(older), 0);
  EXPECT_EQ(evolution_window_branch(newer), 2);
  EXPECT_EQ(panel_texts(older_panel)[0], "BRANCH: 0");
  EXPECT_EQ(panel_texts(newest_evolution_panel().glui)[0], "BRANCH: 2");
  EXPECT_EQ(GLUI_Master.get_guis().size(), panels + 2);

  // The detail window's "Close" clears the selection; both charts still draw their branch
  // (with -1 the chart would read outside the branch table).
  glutSetWindow(DetailWindow);
  control_cb(CB_CLOSE_DETAIL);
  ASSERT_EQ(selected_branch, -1);
  glutPostWindowRedisplay(older);
  glutPostWindowRedisplay(newer);
  support::pump();
  EXPECT_EQ(selected_branch, -1);
  EXPECT_EQ(newest_evolution_panel().window, newer);

  // "Close" in the older window releases the older window and its panel only.
  glutSetWindow(older);
  control_cb(CB_CLOSE_EVOLUTION);
  support::pump();
  EXPECT_EQ(evolution_window_count(), 1);
  EXPECT_EQ(evolution_window_branch(older), -1);
  EXPECT_EQ(evolution_window_branch(newer), 2);
  EXPECT_EQ(GLUI_Master.get_guis().size(), panels + 1);
  EXPECT_EQ(newest_evolution_panel().window, newer);
  EXPECT_TRUE(support::shown(newer));
  glutSetWindow(newer);
  control_cb(CB_CLOSE_EVOLUTION);
  support::pump();
  EXPECT_EQ(evolution_window_count(), 0);
  EXPECT_EQ(GLUI_Master.get_guis().size(), panels);
  // No handle is left on the released window or its controls.
  EXPECT_EQ(newest_evolution_panel().window, 0);
  EXPECT_EQ(newest_evolution_panel().glui, nullptr);
  EXPECT_EQ(newest_evolution_panel().load_txt, nullptr);
  EXPECT_EQ(newest_evolution_panel().hour, nullptr);
  // A chart click, the hour spinner's command and the main views still work without it.
  horario = 4;
  control_cb(CB_HOUR);
  support::pump();
}

TEST_F(Picking, PickingABranchAgainShowsItsWindowOnTheCurrentHourInsteadOfBuildingOne) {
  horario = 2;
  pick_output(0);
  const int first = newest_evolution_panel().window;
  pick_output(2);
  const int second = newest_evolution_panel().window;
  const std::size_t panels = GLUI_Master.get_guis().size();
  glutSetWindow(first);
  glutHideWindow();
  support::pump();
  ASSERT_FALSE(support::shown(first));

  horario = 5;
  EXPECT_EQ(pick_output(0), "hits = 1\n   Hit Branch 0 -- goes from bus 1 to 2\n");
  support::pump();
  EXPECT_EQ(evolution_window_count(), 2);
  EXPECT_EQ(GLUI_Master.get_guis().size(), panels);
  EXPECT_EQ(newest_evolution_panel().window, first) << "the window picked again is the newest";
  EXPECT_EQ(selected_branch, 0);
  EXPECT_TRUE(support::shown(first));
  EXPECT_TRUE(support::shown(second));
  char load[64];
  std::snprintf(load, sizeof load, "LOAD: %.7g MW", branch_dsp[0].flow[5]);
  EXPECT_EQ(newest_evolution_panel().load_txt->name, load);
  EXPECT_EQ(newest_evolution_panel().hour->get_int_val(), 5);
  EXPECT_EQ(evolution_window_branch(second), 2);
}

TEST_F(Picking, ClickInAnOlderChartUpdatesThatChartsPanel) {
  horario = 3;
  pick_output(0);
  const int older = newest_evolution_panel().window;
  GLUI* older_panel = newest_evolution_panel().glui;
  pick_output(2);
  support::pump();
  GLUI* newer_panel = newest_evolution_panel().glui;

  // A right click in the older chart hides the cursor; every LOAD line shows its own branch at
  // the hour in force.
  horario = 9;
  line = 1;
  glutSetWindow(older);
  evolution_mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 50, 50);
  EXPECT_EQ(line, 0);
  char load[64];
  std::snprintf(load, sizeof load, "LOAD: %.7g MW", branch_dsp[0].flow[9]);
  EXPECT_EQ(panel_texts(older_panel)[2], load);
  std::snprintf(load, sizeof load, "LOAD: %.7g MW", branch_dsp[2].flow[9]);
  EXPECT_EQ(panel_texts(newer_panel)[2], load);
  // The newest window's handles are back in place.
  EXPECT_EQ(newest_evolution_panel().glui, newer_panel);
  EXPECT_EQ(evolution_window_branch(newest_evolution_panel().window), 2);
  EXPECT_EQ(selected_branch, 2);
}
