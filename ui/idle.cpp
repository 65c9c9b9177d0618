// The idle callbacks: the start-up call (myGlutIdle) and the animation's hour step (idle3).
#include "ui/idle.h"

#include <chrono>
#include <thread>

#include "charts/chart_frame.h"
#include "glui/glui.h"
#include "model/state.h"
#include "ui/layout_report.h"
#include "ui/n1_poll.h"
#include "ui/sync_controls.h"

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
    start_day_n1();  // after the first frame, so that the viewer shows the day at once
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
  sync_controls();
  post_hour_views_redisplay();
}

void idle_follow_animation(bool restart_clock) {
  if (restart_clock) next_hour = Clock::now() + kHourPeriod;
  GLUI_Master.set_glutIdleFunc(animation != 0 ? idle3 : nullptr);
}

void suspend_idle_for_build() { GLUI_Master.set_glutIdleFunc(nullptr); }

void resume_idle_after_build() { idle_follow_animation(false); }
