// The hour animation (idle3), the start-up idle call (myGlutIdle) and "Animation"/"Stop!".
#include "ui/animation.h"

#include <GL/freeglut.h>

#include <chrono>
#include <thread>

#include "charts/chart_frame.h"
#include "glui/glui.h"
#include "model/handles.h"
#include "model/state.h"
#include "ui/commands.h"
#include "ui/hour_controls.h"
#include "ui/layout_report.h"
#include "ui/view.h"

namespace {

using Clock = std::chrono::steady_clock;

// One hour of the day per second while the animation runs.
constexpr auto kHourPeriod = std::chrono::seconds(1);
// Longest nap inside idle3, so "Stop!" and other input are handled promptly between steps.
constexpr auto kAnimationNap = std::chrono::milliseconds(20);

Clock::time_point next_hour;

}  // namespace

void myGlutIdle() {
  static bool reported = false;  // the main strip exists once the loop runs
  if (!reported) {
    reported = true;
    report_layout_soon();
  }
  // Nothing more to do until an event comes: every change posts the redraws it needs, so the
  // GLUT loop may sleep instead of redrawing an unchanged main window.
  GLUI_Master.set_glutIdleFunc(nullptr);
}

void idle3() {
  auto now = Clock::now();
  if (now < next_hour) {
    // Not yet time for the next hour: wait a little and give the event loop back.
    auto wait = next_hour - now;
    std::this_thread::sleep_for(wait < kAnimationNap ? wait : kAnimationNap);
    return;
  }
  horario = hour_selected() ? wrap_hour(horario + 1) : 0;
  next_hour = now + kHourPeriod;
  // The strip, the evolution windows and the detail view's hourly pies move on with the charts.
  show_hour_in_controls();
  post_hour_views_redisplay();
}

namespace {

// "Interval Mode" shows the mode the animation sets (greyed while it runs), and the detail
// window's "Simulate" is usable in that mode only.
void show_interval_mode() {
  if (main_checkbox) main_checkbox->set_int_val(show_interval);
  if (DetailWindow != 0 && sim_panel_detail && simula_detail) {
    if (show_interval != 0) {
      sim_panel_detail->enable();
      simula_detail->enable();
    } else {
      sim_panel_detail->disable();
      simula_detail->disable();
    }
  }
}

}  // namespace

void toggle_animation() {
  if (animation != 0) {
    animation = 0;
    show_interval = 0;
    line = 0;
    horario = -1;  // no hour until the strip is next synchronised
    if (anima) anima->set_name("Animation");
    if (main_checkbox) main_checkbox->enable();
    GLUI_Master.set_glutIdleFunc(myGlutIdle);
  } else {
    animation = 1;
    horario = 0;
    line = 1;
    show_interval = 1;
    if (anima) anima->set_name("Stop!");
    if (main_checkbox) main_checkbox->disable();
    // Hour 0 is shown at once and stays a full second.
    next_hour = Clock::now() + kHourPeriod;
    GLUI_Master.set_glutIdleFunc(idle3);
  }
  show_interval_mode();
  show_hour_in_controls();
}

void suspend_idle_for_build() { GLUI_Master.set_glutIdleFunc(nullptr); }

void resume_idle_after_build() {
  // A running animation keeps running (its steps move the strip and the new window too);
  // otherwise no idle callback until the next toggle: nothing needs a continuous redraw.
  if (animation != 0) GLUI_Master.set_glutIdleFunc(idle3);
}
