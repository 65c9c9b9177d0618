// The viewer's own windows, in-process, for the interaction tests.
#include "tests/ui/viewer_harness.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>

#include "app/control_strip.h"
#include "app/main_window.h"
#include "glui/glui.h"
#include "ui/handles.h"
#include "model/profile.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "tests/ui/ring_network.h"

void tiny_network() {
  build_ring_network();
  start_data();
  horario = -1;
}

void open_viewer() {
  support::init_glut();
  main_title = "176 Zar Ized Ozoz Odarura - MAIN WINDOW";
  detail_title = "176 Zar Ized Ozoz Odarura - DETAIL WINDOW";
  create_main_windows();
  build_control_strip();
  glui_main->sync_live();
  GLUI_Master.auto_set_viewport();
  GLUI_Master.sync_live_all();
  support::pump();
}

void projection_of(int window, double m[16], int viewport[4]) {
  // Leaves the window current, so its GL context is the one a caller reads next; detail_point and
  // detail_pixel take their modelview matrix that way.
  glutSetWindow(window);
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  glGetIntegerv(GL_VIEWPORT, viewport);
}

void detail_point(int x, int y, float* wx, float* wy) {
  int vp[4];
  double pr[16], mv[16], X = 0, Y = 0, Z = 0;
  projection_of(DetailWindow, pr, vp);
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  // Window rows count down from the top but GL's count up: in a viewport 600 high, y 0 becomes
  // 599.
  gluUnProject(x, vp[3] - y - 1, 0, mv, pr, vp, &X, &Y, &Z);
  *wx = static_cast<float>(X);
  *wy = static_cast<float>(Y);
}

void detail_pixel(float wx, float wy, int* x, int* y) {
  int vp[4];
  double pr[16], mv[16], X = 0, Y = 0, Z = 0;
  projection_of(DetailWindow, pr, vp);
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  // The reverse of detail_point: the projected Y is cut to a whole pixel, then flipped back to a
  // row counted from the top.
  gluProject(wx, wy, 0, mv, pr, vp, &X, &Y, &Z);
  *x = static_cast<int>(X);
  *y = vp[3] - 1 - static_cast<int>(Y);
}

double detail_x_scale() {
  int vp[4];
  double pr[16];
  projection_of(DetailWindow, pr, vp);
  const double panel = glui_detail ? glui_detail->height : 0;
  // Pixels per diagram unit at zoom 1; the tighter side decides. With 1222 x 882 pixels free, fit
  // is 0.5, and at zf 2 the result is 2 / 1222.
  const double fit = std::min(vp[2] / 2444.0, (vp[3] - panel) / 1764.0);
  return 2 * zf * fit / vp[2];
}

support::Picture detail_diagram() {
  support::pump_for(200);
  return support::capture(DetailWindow);
}

support::Picture detail_diagram_redrawn() {
  // glutPostRedisplay marks the current window, and the pump inside detail_diagram then draws it
  // before the capture.
  glutSetWindow(DetailWindow);
  reshape(windW, windH);
  glutPostRedisplay();
  return detail_diagram();
}

bool same_detail_diagram(const support::Picture& a, const support::Picture& b) {
  // Sizes are compared first, and rows from the panel's top down are left out. Needs an open
  // detail panel.
  return a.w == b.w && a.h == b.h && a.same_region(b, 0, 0, a.w, glui_detail->y);
}
