// The viewer's own windows, in-process, for the interaction tests.
#include "tests/ui/viewer_harness.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

#include "app/callbacks.h"
#include "app/control_strip.h"
#include "charts/chart_frame.h"
#include "charts/demand_chart.h"
#include "charts/loading_chart.h"
#include "glui/glui.h"
#include "model/profile.h"
#include "model/state.h"
#include "tests/ui/ring_network.h"
#include "ui/commands.h"
#include "ui/detail_window.h"
#include "ui/handles.h"
#include "ui/keyboard.h"

namespace {

int create_chart_window(const Chart_Rect& r) {
  return glutCreateSubWindow(MainWindow, r.x, r.y, r.w, r.h);
}

Display* x_display() { return glXGetCurrentDisplay(); }

Window x_window(int window) {
  glutSetWindow(window);
  return glXGetCurrentDrawable();
}

}  // namespace

void tiny_network() {
  build_ring_network();
  start_data();
  horario = -1;
}

void open_viewer() {
  static bool glut_started = false;
  if (!glut_started) {
    int argc = 1;
    char name[] = "gridday-ui-tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glut_started = true;
  }
  main_title = "176 Zar Ized Ozoz Odarura - MAIN WINDOW";
  detail_title = "176 Zar Ized Ozoz Odarura - DETAIL WINDOW";
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);

  const Chart_Rect main_rect = main_window_rect();
  glutInitWindowSize(main_rect.w, main_rect.h);
  glutInitWindowPosition(main_rect.x, main_rect.y);
  MainWindow = glutCreateWindow(main_title);
  init1();
  glutDisplayFunc(display0);
  GLUI_Master.set_glutReshapeFunc(reshape_main);
  GLUI_Master.set_glutKeyboardFunc(keyboard);

  SubWindow1 = create_chart_window(demand_chart_rect());
  init();
  glutReshapeFunc(reshape1);
  glutKeyboardFunc(keyboard1);
  glutSpecialFunc(SpecialKey1);
  glutMouseFunc(processMouse1);
  glutPassiveMotionFunc(processMotion1);
  glutDisplayFunc(display1);

  SubWindow2 = create_chart_window(loading_chart_rect());
  init();
  glutReshapeFunc(reshape2);
  glutKeyboardFunc(keyboard2);
  glutSpecialFunc(SpecialKey1);
  glutMouseFunc(processMouse2);
  glutPassiveMotionFunc(processMotion2);
  glutDisplayFunc(display2);

  SubWindow3 = create_chart_window(overview_rect());
  init();
  glutReshapeFunc(reshape);
  glutKeyboardFunc(keyboard3);
  glutMouseFunc(processMouse3);
  glutDisplayFunc(display3);

  GLUI_Master.set_glutIdleFunc(myGlutIdle);
  build_control_strip();
  glui_main->sync_live();
  GLUI_Master.auto_set_viewport();
  GLUI_Master.sync_live_all();
  pump();
}

void pump(int rounds) {
  for (int k = 0; k < rounds; ++k) {
    glutMainLoopEvent();
    if (Display* d = glXGetCurrentDisplay()) XSync(d, False);
  }
}

Geometry geometry_of(int window) {
  Window w = x_window(window);
  Display* d = x_display();
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  int sx = 0, sy = 0;
  Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &sx, &sy, &child);
  return Geometry{sx, sy, a.width, a.height};
}

std::string title_of(int window) {
  Window w = x_window(window);
  char* name = nullptr;
  std::string title;
  if (XFetchName(x_display(), w, &name) && name) {
    title = name;
    XFree(name);
  }
  return title;
}

bool is_mapped(int window) {
  Window w = x_window(window);
  XWindowAttributes a;
  XGetWindowAttributes(x_display(), w, &a);
  return a.map_state != IsUnmapped;
}

void projection_of(int window, double m[16], int viewport[4]) {
  glutSetWindow(window);
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  glGetIntegerv(GL_VIEWPORT, viewport);
}
