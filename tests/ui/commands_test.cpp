// The command callbacks: what each id of control_cb, control_show and control_sim does to the
// view state and to the controls, on real windows and the real control strip.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "tests/support/panels.h"
#include "tests/ui/viewer_harness.h"
#include "ui/commands.h"
#include "ui/idle.h"
#include "ui/sim_window.h"
#include "ui/detail_window.h"

namespace {

// A left click in the middle of the overview: opens the detail window.
void open_detail_window() {
  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
  support::pump();
}

void set_interval_mode(int on) {
  show_interval = on;
  glutSetWindow(MainWindow);
  control_show(SHOW_INTERVAL_MODE);
  support::pump();
}

// Runs the real GLUT main loop (with its idle callback) for ms milliseconds. GLUT is shut down
// when its main loop returns: once per test, as its last use of windows.
void run_main_loop(int ms) {
  glutTimerFunc(ms, [](int) { glutLeaveMainLoop(); }, 0);
  glutMainLoop();
}

std::vector<float> all_flows() {
  std::vector<float> v;
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h) v.push_back(branch_dsp[k].flow[h]);
  return v;
}

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    tiny_network();
    open_viewer();
  }
};

}  // namespace

TEST_F(Commands, ViewerStartsOnHourZeroWithIntervalModeOff) {
  EXPECT_EQ(horario, 0);
  EXPECT_EQ(show_interval, 0);
  EXPECT_FALSE(spinner->enabled());
  EXPECT_FALSE(simula->enabled());
  EXPECT_TRUE(anima->enabled());
}

TEST_F(Commands, HourIdsTurnTheMarkerOnOthersOnlyRedraw) {
  struct Case {
    int id;
    int line_after;
  };
  const Case cases[] = {{CB_HOUR, 1}, {CB_SHOW_INFO, 0}, {CB_VOLTAGE_LEVEL, 0},
                        {CB_NAVIGATION, 0}, {CB_ZOOM, 0}, {42, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    line = 0;
    horario = 7;
    zf = 1;
    glutSetWindow(MainWindow);
    control_cb(c.id);
    support::pump();
    EXPECT_EQ(line, c.line_after);
    EXPECT_EQ(horario, 7);
    EXPECT_EQ(animation, 0);
    EXPECT_EQ(sim_state, 0);
    EXPECT_EQ(DetailWindow, 0);
  }
}

TEST_F(Commands, IntervalModeEnablesTheHourControlsAndDisablesTheAnimation) {
  struct Case {
    bool detail_built;
    int on;
  };
  const Case cases[] = {{false, 1}, {false, 0}, {true, 1}, {true, 0}, {true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "detail " << c.detail_built << " on " << c.on);
    if (c.detail_built && DetailWindow == 0) open_detail_window();
    horario = 9;
    set_interval_mode(c.on);
    const bool on = c.on == 1;
    EXPECT_EQ(horario, 0);  // on: hour 0; off: -1, clamped back to 0 by the "Hour:" spinner
    EXPECT_EQ(line, c.on);
    EXPECT_EQ(spinner->enabled(), on);
    EXPECT_EQ(sim_panel->enabled(), on);
    EXPECT_EQ(simula->enabled(), on);
    EXPECT_EQ(anim_panel->enabled(), !on);
    EXPECT_EQ(anima->enabled(), !on);
    if (c.detail_built) {
      EXPECT_EQ(simula_detail->enabled(), on);
      EXPECT_EQ(sim_panel_detail->enabled(), on);
    }
  }
}

TEST_F(Commands, AnimationStartsAndStops) {
  glutSetWindow(MainWindow);
  control_cb(CB_ANIMATION);
  support::pump();
  EXPECT_EQ(animation, 1);
  EXPECT_EQ(horario, 0);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(show_interval, 1);
  EXPECT_STREQ(anima->get_name(), "Stop!");
  EXPECT_FALSE(main_checkbox->enabled());

  glutSetWindow(MainWindow);
  control_cb(CB_ANIMATION);
  EXPECT_EQ(animation, 0);
  EXPECT_EQ(horario, -1);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(show_interval, 0);
  EXPECT_STREQ(anima->get_name(), "Animation");
  EXPECT_TRUE(main_checkbox->enabled());
}

TEST_F(Commands, AnimationStepsOneHourASecondAndWraps) {
  glutSetWindow(MainWindow);
  control_cb(CB_ANIMATION);
  horario = 0;
  // Half a second of idle calls: still hour 0.
  auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(500)) idle3();
  EXPECT_EQ(horario, 0);
  // Within a few seconds the hour moves on by exactly one step at a time.
  while (horario == 0 &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    idle3();
  EXPECT_EQ(horario, 1);

  horario = 23;
  start = std::chrono::steady_clock::now();
  while (horario == 23 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    idle3();
  EXPECT_EQ(horario, 0);
}

TEST_F(Commands, IdleCallbackReportsOnceThenLeavesTheLoopToSleep) {
  // Run in the real loop: the first idle call takes the idle callback away, so an unchanged
  // main window is not redrawn (a redraw of it would make the main view the one in use).
  support::pump();
  principal = 0;
  run_main_loop(500);
  EXPECT_EQ(principal, 0) << "the idle viewer redrew its main window";
}

TEST_F(Commands, SimulationWindowOpensOnBusOneAtTheCurrentHourAndIsShownAgainLater) {
  set_interval_mode(1);
  horario = 5;
  glutSetWindow(MainWindow);
  control_cb(CB_SIMULATION);
  support::pump();
  ASSERT_NE(SimWindow, 0);
  EXPECT_EQ(sim_state, 1);
  EXPECT_EQ(support::title(SimWindow), "Simulation");
  support::Geometry g = support::geometry(SimWindow);
  EXPECT_EQ(g.w, 260);
  EXPECT_LE(g.h, 132);  // as tall as its panel once that is laid out
  EXPECT_EQ(g.x, 20);
  EXPECT_EQ(g.y, 576);
  EXPECT_EQ(sim_bus, 1);
  EXPECT_FLOAT_EQ(sim_gen, bus_dsp[0].gen[5]);

  const int first = SimWindow;
  sim_bus = 3;
  horario = 8;
  glutSetWindow(MainWindow);
  control_cb(CB_SIMULATION);
  support::pump();
  EXPECT_EQ(SimWindow, first);
  EXPECT_TRUE(support::shown(SimWindow));
  EXPECT_FLOAT_EQ(sim_gen, bus_dsp[2].gen[8]);
}

TEST_F(Commands, BusGenerationWrapsAroundItsLimits) {
  struct Case {
    float stored, shown;
  };
  const Case cases[] = {{1200, -500}, {-700, 1000}, {300, 300}, {1000, 1000}, {-500, -500}};
  set_interval_mode(1);
  horario = 4;
  glutSetWindow(MainWindow);
  control_cb(CB_SIMULATION);
  support::pump();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    sim_bus_spinner->set_int_val(2);
    bus_dsp[1].gen[4] = c.stored;
    control_sim(SIM_BUS);
    EXPECT_FLOAT_EQ(sim_gen, c.shown);
    EXPECT_FLOAT_EQ(bus_dsp[1].gen[4], c.stored);  // the day keeps the true value
  }
}

TEST_F(Commands, SimulateRecomputesOnlyTheCurrentHour) {
  set_interval_mode(1);
  horario = 6;
  glutSetWindow(MainWindow);
  control_cb(CB_SIMULATION);
  support::pump();
  const std::vector<float> before = all_flows();
  const float mean_before = carregamento_perc[6];

  sim_bus_spinner->set_int_val(3);  // "Bus:" set to bus 3
  control_sim(SIM_BUS);
  sim_gen = bus_dsp[2].gen[6] + 40;  // bus 3 takes over 40 MW from the swing bus
  control_sim(SIM_GENERATION);
  EXPECT_FLOAT_EQ(bus_dsp[2].gen[6], sim_gen);
  EXPECT_EQ(all_flows(), before) << "an edit alone recomputes nothing";

  control_sim(SIM_SIMULATE);
  const std::vector<float> after = all_flows();
  int changed_at_6 = 0;
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h) {
      const float a = after[k * HOURS + h], b = before[k * HOURS + h];
      if (h == 6)
        changed_at_6 += std::fabs(a - b) > 1e-3f;
      else
        EXPECT_EQ(a, b) << "branch " << k << " hour " << h;
    }
  EXPECT_GT(changed_at_6, 0);
  EXPECT_NE(carregamento_perc[6], mean_before);
}

TEST_F(Commands, UndoRestoresEditsAtSeveralHoursAndKeepsTheSpinnerHour) {
  const std::vector<float> flows = all_flows();
  std::vector<float> gens;
  for (int h = 0; h < HOURS; ++h) gens.push_back(bus_dsp[2].gen[h]);
  const float demand3 = demanda_L[3];

  set_interval_mode(1);
  glutSetWindow(MainWindow);
  control_cb(CB_SIMULATION);
  support::pump();
  sim_bus_spinner->set_int_val(3);
  for (int h : {3, 11, 20}) {
    horario = h;
    control_sim(SIM_BUS);
    sim_gen = bus_dsp[2].gen[h] + 25 + h;
    control_sim(SIM_GENERATION);
    control_sim(SIM_SIMULATE);
  }
  ASSERT_NE(all_flows(), flows);

  spinner->set_int_val(11);
  control_show(SHOW_UNDO);
  EXPECT_EQ(horario, 11);
  EXPECT_EQ(all_flows(), flows);
  for (int h = 0; h < HOURS; ++h) EXPECT_EQ(bus_dsp[2].gen[h], gens[h]) << "hour " << h;
  EXPECT_EQ(demanda_L[3], demand3);
}

TEST_F(Commands, WhatIfAfterStopActsOnTheHourTheSpinnerFallsBackTo) {
  set_interval_mode(1);
  glutSetWindow(MainWindow);
  control_cb(CB_SIMULATION);
  support::pump();
  set_interval_mode(0);
  glutSetWindow(MainWindow);
  control_cb(CB_ANIMATION);
  glutSetWindow(MainWindow);
  control_cb(CB_ANIMATION);
  ASSERT_EQ(horario, -1);

  sim_bus_spinner->set_int_val(2);
  control_sim(SIM_BUS);
  EXPECT_EQ(horario, 0);
  EXPECT_FLOAT_EQ(sim_gen, bus_dsp[1].gen[0]);
  sim_gen = 12;
  control_sim(SIM_GENERATION);
  EXPECT_FLOAT_EQ(bus_dsp[1].gen[0], 12);
  control_sim(SIM_SIMULATE);  // a load flow for hour 0, not for hour -1
  EXPECT_EQ(horario, 0);
}

TEST_F(Commands, WhatIfIgnoresABusOutsideTheNetwork) {
  // Without the Simulation window nothing brings "Bus:" back into range.
  horario = 2;
  std::vector<float> gens;
  for (size_t i = 0; i < bus_dsp.size(); ++i) gens.push_back(bus_dsp[i].gen[2]);
  for (int b : {0, -3, 5, 500, 501, 100000}) {
    SCOPED_TRACE(b);
    sim_bus = b;
    sim_gen = 77;
    control_sim(SIM_GENERATION);
    control_sim(SIM_BUS);
    EXPECT_FLOAT_EQ(sim_gen, 77);
  }
  for (size_t i = 0; i < bus_dsp.size(); ++i) EXPECT_EQ(bus_dsp[i].gen[2], gens[i]) << "bus index " << i;
}

TEST_F(Commands, BusSpinnerWrapsWithinTheNetwork) {
  set_interval_mode(1);
  glutSetWindow(MainWindow);
  control_cb(CB_SIMULATION);
  support::pump();
  struct Case {
    int set, shown;
  };
  const Case cases[] = {{5, 1}, {0, 4}, {3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    sim_bus_spinner->set_int_val(c.set);  // "Bus:" wraps the value within the network's buses
    control_sim(SIM_BUS);
    EXPECT_EQ(sim_bus, c.shown);
  }
}

TEST_F(Commands, CloseDetailResetsTheViewAndTheMainListFollows) {
  open_detail_window();
  ASSERT_TRUE(support::shown(DetailWindow));
  zf = 6;
  info = 1;
  checkbox->set_int_val(1);
  selected_branch = 2;
  line = 0;
  current_circuit = 3;
  glutSetWindow(DetailWindow);
  control_cb(CB_CLOSE_DETAIL);
  support::pump();
  EXPECT_FALSE(support::shown(DetailWindow));
  EXPECT_FLOAT_EQ(zf, 1);
  EXPECT_FLOAT_EQ(center[0], 1222);
  EXPECT_FLOAT_EQ(center[1], 882);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(checkbox->get_int_val(), 0);
  EXPECT_EQ(principal, 1);
  EXPECT_EQ(selected_branch, -1);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(main_circuit_list->get_int_val(), 3);
}

TEST_F(Commands, ZoomControlReprojectsTheDetailViewWhateverWindowIsCurrent) {
  // Whichever view was last in use, and whichever window's control ran the command, the detail
  // window gets the new zoom and every other window keeps its own projection.
  open_detail_window();
  const int windows[] = {DetailWindow, MainWindow, SubWindow1};
  for (int in_use : {0, 1}) {
    for (int current : windows) {
      SCOPED_TRACE(testing::Message() << "principal " << in_use << " window " << current);
      double other_before[16], m[16];
      int vp[4];
      projection_of(SubWindow1, other_before, vp);
      zf += 1;
      principal = in_use;
      glutSetWindow(current);
      control_cb(CB_ZOOM);
      EXPECT_EQ(glutGetWindow(), current);
      projection_of(DetailWindow, m, vp);
      EXPECT_NEAR(m[0], detail_x_scale(), 1e-9);
      if (current == SubWindow1) {
        projection_of(SubWindow1, m, vp);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], other_before[i]) << "entry " << i;
      }
    }
  }
}

TEST_F(Commands, StoppingTheAnimationRedrawsTheMainWindowOnceAndNotAfter) {
  glutSetWindow(MainWindow);
  control_cb(CB_ANIMATION);  // start
  glutSetWindow(MainWindow);
  control_cb(CB_ANIMATION);  // stop: the strip's redraw makes the main view the one in use
  support::pump();
  EXPECT_EQ(principal, 1);
  principal = 0;
  run_main_loop(500);
  EXPECT_EQ(principal, 0) << "the main window was redrawn although nothing changed";
}

TEST_F(Commands, AfterTheDetailWindowIsBuiltNoIdleRedrawMarksTheMainViewInUse) {
  // No idle callback runs after the build, so the detail view stays the one its controls move.
  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);
  ASSERT_EQ(principal, 0);
  run_main_loop(300);
  EXPECT_EQ(principal, 0);
}

TEST_F(Commands, RegressionAnimationStoppedWhenAWindowWasBuilt) {
  glutSetWindow(MainWindow);
  control_cb(CB_ANIMATION);
  processMouse3(GLUT_LEFT_BUTTON, GLUT_DOWN, 310, 218);  // builds the detail window
  ASSERT_EQ(horario, 0);
  // The panels go with their windows once the main loop returns: the button is read while the
  // loop still runs, as soon as the hour has advanced.
  static std::string button;
  button = "(not read)";
  static void (*poll)(int) = [](int) {
    if (horario < 1) {
      glutTimerFunc(20, poll, 0);
      return;
    }
    button = anima->get_name();
    glutLeaveMainLoop();
  };
  glutTimerFunc(20, poll, 0);
  run_main_loop(15000);
  EXPECT_GE(horario, 1) << "the hour no longer advances although the button reads Stop!";
  EXPECT_EQ(button, "Stop!");
}

// The Simulation window showed a black undrawn band under its panel: it is as tall as its panel.
TEST_F(Commands, SimulationWindowHasNoBandUnderItsPanel) {
  set_interval_mode(1);
  for (int k = 0; k < 2; ++k) {  // built, then shown again
    glutSetWindow(MainWindow);
    control_cb(CB_SIMULATION);
    ASSERT_TRUE(support::pump_until([] { return SimWindow != 0 && support::mapped(SimWindow); }));
    support::wait_panel_shown(glui_sim);
    ASSERT_TRUE(support::pump_until([] { return support::geometry(SimWindow).h == glui_sim->height; }))
        << "window " << support::geometry(SimWindow).h << " tall, panel " << glui_sim->height;
    support::pump_for(200);
    const support::Picture shot = support::capture(SimWindow);
    int black = 0;
    for (int y = shot.h - 12; y < shot.h; ++y)
      for (int x = 0; x < shot.w; ++x) black += shot.at(x, y) == support::BLACK;
    EXPECT_LT(black, shot.w) << "a black band at the bottom of the window";
    glutSetWindow(SimWindow);
    glutHideWindow();
    support::pump();
  }
}
