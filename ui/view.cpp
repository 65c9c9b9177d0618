// Small helpers shared by the commands, the keys and the mouse handlers.
#include "ui/view.h"

#include <GL/freeglut.h>

#include "charts/chart_frame.h"
#include "diagram/picture_cache.h"
#include "glui/glui.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "shell/window_layout.h"
#include "ui/evolution_panels.h"

void post_current_redisplay() {
  if (glutGetWindow() != 0) glutPostRedisplay();
}

void request_redraw() {
  invalidate_diagrams();
  post_main_views_redisplay();
  post_evolution_redisplays();
}

void reproject_detail_view() {
  if (DetailWindow == 0) return;
  const int previous = glutGetWindow();
  if (previous != DetailWindow) glutSetWindow(DetailWindow);
  reshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  glutPostRedisplay();
  if (previous != 0 && previous != DetailWindow) glutSetWindow(previous);
}

void reset_overview_projection() {
  if (SubWindow3 == 0) return;
  glutSetWindow(SubWindow3);
  reshape3(overview_full_w(), overview_full_h());  // 623 x 440 by default
}

void center_on_diagram_middle() {
  center[0] = max_coord[0] * 0.5f;
  center[1] = max_coord[1] * 0.5f;
}

void add_voltage_levels(GLUI_Listbox* list) {
  list->add_item(1, "138 KV");
  list->add_item(2, " 69 KV");
  list->add_item(3, " 11 KV");
}
