// Small helpers shared by the commands, the keys and the mouse handlers.
#include "ui/view.h"

#include <GL/freeglut.h>

#include "app/callbacks.h"
#include "model/state.h"

void post_window_redisplay(int win) {
  if (win != 0) glutPostWindowRedisplay(win);
}

void post_current_redisplay() {
  if (glutGetWindow() != 0) glutPostRedisplay();
}

void reset_overview_projection() {
  if (SubWindow3 == 0) return;
  glutSetWindow(SubWindow3);
  // The layout's own arithmetic: 0.7 x 630 lands just below 441, so 440.
  int w = (int)(0.7L * windW);
  int h = (int)(0.7L * windH);
  reshape3(w, h);
}

void center_on_diagram_middle() {
  center[0] = max_coord[0] * 0.5f;
  center[1] = max_coord[1] * 0.5f;
}

int wrap_hour(int h) {
  int r = h % HOURS;
  return r < 0 ? r + HOURS : r;
}

int clamp_hour(int h) { return h < 0 ? 0 : (h >= HOURS ? HOURS - 1 : h); }

bool hour_selected() { return horario >= 0 && horario < HOURS; }
