// Chart clicks set the hour, and an evolution chart's click keeps its own panel in step: its
// Hour spinner and LOAD text. Real panels in a window of their own.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <string>

#include "chart_fixture.h"
#include "charts/demand_chart.h"
#include "charts/evolution_chart.h"
#include "charts/loading_chart.h"
#include "glui/glui.h"
#include "model/state.h"
#include "shell/callbacks.h"

namespace {

void no_display() {}

// A window below the chart windows holding an evolution panel.
struct Panels {
  GLUI_Spinner* hour_ev = nullptr;
  GLUI_StaticText* load = nullptr;
};

const Panels& panels() {
  static Panels p = [] {
    Panels q;
    chart_windows();
    int host = support::open_window("panels", 660, 520, 300, 120, no_display);
    GLUI* g = GLUI_Master.create_glui_subwindow(host, GLUI_SUBWINDOW_BOTTOM);
    GLUI_Panel* strip = g->add_panel("", GLUI_PANEL_NONE);
    q.load = g->add_statictext_to_panel(strip, "LOAD:");
    q.hour_ev = g->add_spinner_to_panel(strip, "Hour", GLUI_SPINNER_INT, &horario, 2);
    q.hour_ev->set_int_limits(0, 23, GLUI_LIMIT_CLAMP);
    support::pump(5);
    return q;
  }();
  return p;
}

class ChartControls : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    const Panels& p = panels();
    evolution_chart.hour = p.hour_ev;
    evolution_chart.load_txt = p.load;
    size_network(bus_num, 2);
    evolution_chart.branch = 1;
    branch_dsp[1].capacity = 100;
    for (int h = 0; h < 24; h++) branch_dsp[1].flow[h] = 10.5f + h;
    glutSetWindow(evolution_chart.window);
    reshape_ev(EVOLUTION_W, EVOLUTION_H, evolution_chart.branch);  // as when the window opens on this branch
  }
  void TearDown() override {
    evolution_chart.hour = nullptr;
    evolution_chart.load_txt = nullptr;
  }
};

TEST_F(ChartControls, ClickInEitherChartSetsTheHour) {
  show_interval = 1;
  struct Click {
    void (*mouse)(int, int, int, int);
    int window;
    int column;
    int hour;
  };
  for (Click c : {Click{processMouse1, SubWindow1, 100, 8}, Click{processMouse2, SubWindow2, 200, 20}}) {
    horario = 0;
    glutSetWindow(c.window);
    c.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, c.column, 100);
    EXPECT_EQ(horario, c.hour);
  }
}

TEST_F(ChartControls, IntervalModeOffLeavesTheHourAlone) {
  show_interval = 0;
  horario = 3;
  glutSetWindow(SubWindow1);
  processMouse1(GLUT_LEFT_BUTTON, GLUT_DOWN, 200, 100);
  EXPECT_EQ(horario, 3);
}

TEST_F(ChartControls, EvolutionClickUpdatesItsSpinnerAndLoadText) {
  evolution_chart.hour->set_int_val(0);
  glutSetWindow(evolution_chart.window);
  evolution_click(evolution_chart, GLUT_LEFT_BUTTON, GLUT_DOWN, 120, 50);  // hour 8
  EXPECT_EQ(horario, 8);
  EXPECT_EQ(evolution_chart.hour->get_int_val(), 8);
  EXPECT_STREQ(evolution_chart.load_txt->get_name(), "LOAD: 18.5 MW");

  evolution_click(evolution_chart, GLUT_RIGHT_BUTTON, GLUT_DOWN, 250, 50);
  EXPECT_EQ(horario, 8) << "other buttons keep the hour";
  EXPECT_EQ(line, 0);
  EXPECT_STREQ(evolution_chart.load_txt->get_name(), "LOAD: 18.5 MW");
}

TEST_F(ChartControls, EvolutionRightClickWithoutAnHourShowsTheSpinnersHour) {
  horario = -1;  // right after the animation stopped
  glutSetWindow(evolution_chart.window);
  evolution_click(evolution_chart, GLUT_RIGHT_BUTTON, GLUT_DOWN, 150, 50);
  // The spinner's clamp brings the hour to 0, and the text follows what the spinner shows.
  EXPECT_EQ(evolution_chart.hour->get_int_val(), 0);
  EXPECT_EQ(horario, 0);
  EXPECT_STREQ(evolution_chart.load_txt->get_name(), "LOAD: 10.5 MW");
}

}  // namespace
