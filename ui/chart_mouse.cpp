// The charts' mouse callbacks, followed by sync_controls: a click on an hour moves every hour
// control, not only the main strip's.
#include "ui/chart_mouse.h"

#include <GL/freeglut.h>

#include "charts/demand_chart.h"
#include "charts/loading_chart.h"
#include "runtime/latency_log.h"
#include "ui/sync_controls.h"

namespace {

void note_press(int state) {
  if (state == GLUT_DOWN) latency_input("click");
}

}  // namespace

void chart_mouse1(int button, int state, int x, int y) {
  note_press(state);
  processMouse1(button, state, x, y);
  sync_controls();
}

void chart_mouse2(int button, int state, int x, int y) {
  note_press(state);
  processMouse2(button, state, x, y);
  sync_controls();
}
