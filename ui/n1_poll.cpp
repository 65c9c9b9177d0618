// A GLUT timer, armed only while a screening runs, so that an idle viewer sleeps.
#include "ui/n1_poll.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "charts/chart_frame.h"
#include "model/progress.h"
#include "model/state.h"
#include "security/n1_background.h"
#include "ui/evolution_panels.h"
#include "ui/sync_controls.h"
#include "ui/worst_rows.h"

namespace {

// How often a running screening is looked at: the legend's progress and the results appear
// within this time.
constexpr unsigned kPollMs = 100;

bool polling = false;
std::chrono::steady_clock::time_point started_at;
std::string told;  // the failure last told on the console

// A new failure goes to the console once.
void tell_failure() {
  if (n1_failure() == told) return;
  told = n1_failure();
  if (!told.empty())
    std::fprintf(stderr,
                 "N-1 screening failed: %s; the N-1 view shows the base loading until a what-if or \"Undo\" "
                 "tries again.\n",
                 told.c_str());
}

// The N-1 results or progress shown changed.
void redraw_n1() {
  if (!n1_view) return;
  sync_controls();  // the LOAD lines: the worst outage, or how far the screening is
  post_hour_views_redisplay();
  post_evolution_redisplays();
}

void poll(int) {
  if (n1_collect()) redraw_n1();
  tell_failure();
  sync_worst_branches();  // its status line says how far the screening is
  polling = n1_screening();
  if (polling) {
    glutTimerFunc(kPollMs, poll, 0);
    return;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started_at;
  if (n1_failure().empty()) progress("N-1 SCREENED IN %.1f s\n", took.count());
}

void started() {
  progress("N-1 SCREENING OF %zu HOURS IN THE BACKGROUND...\n", n1_screening_hours().size());
  if (polling) return;
  started_at = std::chrono::steady_clock::now();
  polling = true;
  glutTimerFunc(kPollMs, poll, 0);
}

}  // namespace

void follow_background_n1() { n1_on_background_start(started); }

void start_day_n1() {
  const unsigned before = n1_shown_stamp();
  n1_keep_up();
  tell_failure();
  if (n1_shown_stamp() != before) redraw_n1();
}
