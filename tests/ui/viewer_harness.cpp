// The viewer's own windows, in-process, for the interaction tests.
#include "tests/ui/viewer_harness.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "app/control_strip.h"
#include "app/main_window.h"
#include "glui/glui.h"
#include "model/handles.h"
#include "model/profile.h"
#include "model/state.h"
#include "tests/ui/ring_network.h"

namespace {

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
    char name[] = "ui_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glut_started = true;
  }
  main_title = "176 Zar Ized Ozoz Odarura - MAIN WINDOW";
  detail_title = "176 Zar Ized Ozoz Odarura - DETAIL WINDOW";
  create_main_windows();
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
