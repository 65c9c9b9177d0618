// A GLUT timer, armed only while a screening runs, so that an idle viewer sleeps.
#include "ui/n1_poll.h"

#include <GL/freeglut.h>

#include <chrono>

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

void poll(int) {
  const bool was_screening = n1_screening();
  if (n1_collect() && n1_view) {
    if (was_screening && !n1_screening()) sync_controls();  // the LOAD lines name the worst outage
    post_hour_views_redisplay();
    post_evolution_redisplays();
  }
  sync_worst_branches();  // its status line says how far the screening is
  polling = n1_screening();
  if (polling) {
    glutTimerFunc(kPollMs, poll, 0);
    return;
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started_at;
  progress("N-1 SCREENED IN %.1f s\n", took.count());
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

void start_day_n1() { n1_keep_up(); }
