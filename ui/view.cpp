// Small helpers shared by the commands, the keys and the mouse handlers.
#include "ui/view.h"

#include <GL/freeglut.h>

#include "diagram/picture_cache.h"
#include "glui/glui.h"
#include "model/handles.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "shell/window_layout.h"

void post_window_redisplay(int win) {
  if (win != 0) glutPostWindowRedisplay(win);
}

void post_current_redisplay() {
  if (glutGetWindow() != 0) glutPostRedisplay();
}

void request_redraw() {
  invalidate_diagrams();
  for (int win : {MainWindow, SubWindow1, SubWindow2, SubWindow3, DetailWindow, Evolution})
    post_window_redisplay(win);
}

void reproject_detail_view() {
  if (DetailWindow == 0) return;
  const int previous = glutGetWindow();
  if (previous != DetailWindow) glutSetWindow(DetailWindow);
  reshape(windW, windH);
  glutPostRedisplay();
  if (previous != 0 && previous != DetailWindow) glutSetWindow(previous);
}

void reset_overview_projection() {
  if (SubWindow3 == 0) return;
  glutSetWindow(SubWindow3);
  reshape3(overview_full_w(), overview_full_h());  // 623 x 440 by default
}

void show_view_in_controls() {
  if (zoom) zoom->set_float_val(zf);
  if (detail_translation) {
    // Setting one coordinate may write both into center: hand over copies.
    const float x = center[0], y = center[1];
    detail_translation->set_x(x);
    detail_translation->set_y(y);
  }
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
