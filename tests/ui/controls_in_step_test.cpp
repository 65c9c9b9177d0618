// Controls that show the value in force, with real input (xdotool) on the real windows: the hour
// spinners after arrow keys and the animation, "Interval Mode" after "Stop!", "Show Info" after
// Escape, typed "Bus Generation:" values, spinner steps, and windows built while the animation
// runs.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "tests/support/panels.h"
#include "tests/support/windows.h"
#include "tests/ui/viewer_harness.h"
#include "ui/evolution_window.h"
#include "ui/evolution_panels.h"

namespace {

GLUI_Spinner* spinner_named(GLUI* g, const std::string& name) {
  for (GLUI_Control* c : g->get_controls())
    if (c->get_name() == name)
      if (auto* s = dynamic_cast<GLUI_Spinner*>(c)) return s;
  return nullptr;
}

// Runs the real GLUT main loop (with its idle callback) until cond holds or timeout_ms pass.
// GLUT is shut down when its main loop returns (every window and panel is released): once per
// test, as its last use of windows.
bool (*loop_cond)() = nullptr;
void check_loop(int) {
  if (loop_cond()) {
    glutLeaveMainLoop();
    return;
  }
  glutTimerFunc(20, check_loop, 0);
}
void run_main_loop_until(bool (*cond)(), int timeout_ms) {
  loop_cond = cond;
  glutTimerFunc(20, check_loop, 0);
  glutTimerFunc(timeout_ms, [](int) { glutLeaveMainLoop(); }, 0);
  glutMainLoop();
}

class InStep : public ::testing::Test {
 protected:
  void SetUp() override {
    tiny_network();
    open_viewer();
    support::pump_for(200);
    support::wait_panel_shown(glui_main);
  }
  void click_main(GLUI_Control* c) {
    support::raise(MainWindow);  // the detail window, when open, lies over the strip
    support::click_panel(glui_main, support::control_rect(c), 0.3, 0.5);
  }
  void open_detail_by_click() {
    support::click_window(SubWindow3, 310, 218);
    ASSERT_TRUE(support::pump_until([] { return DetailWindow != 0 && support::mapped(DetailWindow); }));
    support::wait_panel_shown(glui_detail);
  }
};

}  // namespace

TEST_F(InStep, RegressionHourSpinnerBehindTheArrowKeys) {
  click_main(main_checkbox);
  ASSERT_EQ(show_interval, 1);
  struct Case {
    const char* key;
    int hour;
  };
  const Case cases[] = {{"Left", 23}, {"Left", 22}, {"Right", 23}, {"Right", 0}, {"Right", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    support::key_over(SubWindow1, c.key);
    EXPECT_EQ(horario, c.hour);
    EXPECT_EQ(spinner->get_int_val(), c.hour);
  }
  // A click on an hour of either chart: the spinner follows too.
  for (int window : {SubWindow1, SubWindow2}) {
    support::click_window(window, 150, 100);
    ASSERT_TRUE(support::pump_until([] { return horario > 1; }));
    EXPECT_EQ(spinner->get_int_val(), horario);
    horario = 1;
  }
}

TEST_F(InStep, RegressionIntervalModeTickedAfterStop) {
  click_main(anima);
  ASSERT_EQ(animation, 1);
  open_detail_by_click();  // builds the detail window while the animation runs
  click_main(anima);       // "Stop!"
  ASSERT_EQ(animation, 0);
  EXPECT_EQ(show_interval, 0);
  EXPECT_EQ(main_checkbox->get_int_val(), 0) << "Interval Mode shows ticked while it is off";
  EXPECT_FALSE(simula_detail->enabled()) << "no Simulate outside Interval Mode";
  // The first click ticks it.
  click_main(main_checkbox);
  EXPECT_EQ(show_interval, 1);
  EXPECT_EQ(main_checkbox->get_int_val(), 1);
  EXPECT_TRUE(spinner->enabled());
  EXPECT_TRUE(simula_detail->enabled());
}

TEST_F(InStep, RegressionShowInfoTickedAfterEscape) {
  open_detail_by_click();
  support::key_over(DetailWindow, "i");
  ASSERT_EQ(info, 1);
  ASSERT_EQ(checkbox->get_int_val(), 1);
  support::key_over(DetailWindow, "equal");
  support::key_over(DetailWindow, "Escape");
  EXPECT_EQ(info, 0);
  EXPECT_EQ(checkbox->get_int_val(), 0) << "Show Info ticked, no labels";
  EXPECT_FLOAT_EQ(zoom->get_float_val(), 1);
  // Opened again, one click on the box shows the labels.
  open_detail_by_click();
  support::click_panel(glui_detail, support::control_rect(checkbox), 0.1, 0.5);
  EXPECT_EQ(info, 1);
  EXPECT_EQ(checkbox->get_int_val(), 1);
}

TEST_F(InStep, VoltageLevelListsAgree) {
  open_detail_by_click();
  support::click_panel(glui_detail, gluimpl::listbox_box(gluimpl::panel_of(glui_detail)->font, detail_circuit_list));
  gluimpl::ListPopup* popup = gluimpl::panel_of(glui_detail)->popup;
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(support::pump_until([&] { return support::mapped(popup->window); }));
  support::Geometry g = support::geometry(popup->window);
  support::click(g.x + g.w / 2, g.y + 1 + 2 * gluimpl::ListPopup::kRowH + gluimpl::ListPopup::kRowH / 2);
  support::pump_for(200);
  ASSERT_EQ(current_circuit, 3);
  EXPECT_EQ(main_circuit_list->get_int_val(), 3) << "the main list shows the level in force";
}

TEST_F(InStep, RegressionTypedBusGenerationWraps) {
  click_main(main_checkbox);
  click_main(simula);  // "Change Constraints"
  ASSERT_TRUE(support::pump_until([] { return SimWindow != 0 && glui_sim != nullptr && support::mapped(SimWindow); }));
  support::wait_panel_shown(glui_sim);
  GLUI_Spinner* gen = spinner_named(glui_sim, "Bus Generation:");
  ASSERT_NE(gen, nullptr);
  ASSERT_EQ(sim_bus, 1);
  struct Case {
    const char* typed;
    float kept;
  };
  const Case cases[] = {{"1200", 1000}, {"-700", -500}, {"250", 250}, {"1000.5", 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    support::type_into(glui_sim, gen, c.typed);
    EXPECT_FLOAT_EQ(sim_gen, c.kept);
    EXPECT_FLOAT_EQ(gen->get_float_val(), c.kept);
    EXPECT_FLOAT_EQ(bus_dsp[0].gen[0], c.kept);
  }
  // Typed bus numbers past the last bus stop at it.
  GLUI_Spinner* bus_spinner = spinner_named(glui_sim, "Bus:");
  support::type_into(glui_sim, bus_spinner, "9");
  EXPECT_EQ(sim_bus, 4);
  EXPECT_FLOAT_EQ(sim_gen, bus_dsp[3].gen[0]);
}

TEST_F(InStep, RegressionEvolutionHourSpinnerOversteps) {
  open_detail_by_click();
  open_evolution_window(1);
  support::wait_panel_shown(newest_evolution_panel().glui);
  GLUI* panel = newest_evolution_panel().glui;
  GLUI_Spinner* hour = newest_evolution_panel().hour;
  const gluimpl::Rect up = gluimpl::spinner_arrows(hour);  // the arrows stay where they are
  auto click_up = [&] {
    support::raise(newest_evolution_panel().window);
    support::click_panel(panel, up, 0.5, 0.25);
  };
  // Short clicks: one step each; the main strip follows.
  for (int k = 1; k <= 3; ++k) {
    click_up();
    EXPECT_EQ(horario, k);
    EXPECT_EQ(hour->get_int_val(), k);
    EXPECT_EQ(spinner->get_int_val(), k);
  }
  // Interval Mode brings the day back to hour 0; the next click gives hour 1, not 4.
  click_main(main_checkbox);
  ASSERT_EQ(horario, 0);
  EXPECT_EQ(hour->get_int_val(), 0);
  click_up();
  EXPECT_EQ(horario, 1);
  EXPECT_EQ(hour->get_int_val(), 1);
  // Held a moment (under the repeat delay): still one step.
  int x, y;
  support::panel_point(panel, up, 0.5, 0.25, &x, &y);
  support::xdo("mousemove " + std::to_string(x) + " " + std::to_string(y), 60);
  support::xdo("mousedown 1", 200);
  support::xdo("mouseup 1", 200);
  EXPECT_EQ(horario, 2);
  // Held long: it repeats.
  support::xdo("mousedown 1", 1500);
  support::xdo("mouseup 1", 200);
  EXPECT_GT(horario, 4);
  EXPECT_EQ(hour->get_int_val(), horario);
}

TEST_F(InStep, RegressionSimulationWindowOpenedWhileAnimating) {
  click_main(anima);
  ASSERT_EQ(animation, 1);
  open_detail_by_click();
  ASSERT_TRUE(simula_detail->enabled());
  horario = 7;  // the animation has moved on
  support::click_panel(glui_detail, support::control_rect(simula_detail));
  ASSERT_TRUE(support::pump_until([] { return SimWindow != 0 && support::mapped(SimWindow); }));
  EXPECT_EQ(animation, 0) << "opening the Simulation window stops the animation";
  EXPECT_STREQ(anima->get_name(), "Animation");
  EXPECT_EQ(show_interval, 0);
  EXPECT_EQ(main_checkbox->get_int_val(), 0);
  EXPECT_TRUE(main_checkbox->enabled());
  // The what-if acts on the hour "Hour:" shows.
  EXPECT_EQ(horario, spinner->get_int_val());
  EXPECT_FLOAT_EQ(sim_gen, bus_dsp[0].gen[horario]);
}

TEST_F(InStep, RegressionStripFrozenWhileAnimatingWithWindowsBuilt) {
  click_main(anima);
  open_detail_by_click();
  open_evolution_window(0);
  // The windows, and the panels with them, are gone once the main loop returns: the controls are
  // read while the loop still runs.
  struct Seen {
    int hour = -1, strip = -1, evolution = -1;
    std::string button;
  };
  static Seen seen;
  run_main_loop_until(
      [] {
        if (horario < 2) return false;
        seen = Seen{horario, spinner->get_int_val(), newest_evolution_panel().hour->get_int_val(),
                    anima->get_name()};
        return true;
      },
      15000);
  ASSERT_GE(seen.hour, 2) << "the animation goes on with the detail and evolution windows built";
  EXPECT_EQ(seen.strip, seen.hour) << "the strip's Hour: follows the animation";
  EXPECT_EQ(seen.evolution, seen.hour);
  EXPECT_EQ(seen.button, "Stop!");
}
