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
#include "ui/commands.h"
#include "ui/detail_window.h"
#include "ui/handles.h"
#include "ui/keyboard.h"

namespace {

// Ring corners on the diagram (2444 x 1764): far from each other and from the middle.
const float kCorner[4][2] = {{400, 400}, {2000, 400}, {2000, 1400}, {400, 1400}};

void set_bus(int i, int type, float load, float gen) {
  bus[i].number = i + 1;
  bus[i].type = type;
  bus[i].load_mw = load;
  bus[i].gen_mw = gen;
  const float x = kCorner[i][0], y = kCorner[i][1];
  Gbus[i].bar[0] = x - 30;
  Gbus[i].bar[1] = y;
  Gbus[i].bar[2] = x + 30;
  Gbus[i].bar[3] = y;
}

void set_branch(int k, int tap, int z, float x_pu, float capacity) {
  branch[k].tap_bus = tap;
  branch[k].z_bus = z;
  branch[k].circuit = 1;
  branch[k].type = 0;
  branch[k].x = x_pu;
  branch_dsp[k].capacity = capacity;
  Gbranch[k].npoints = 2;
  Gbranch[k].points[0][0] = kCorner[tap - 1][0];
  Gbranch[k].points[0][1] = kCorner[tap - 1][1];
  Gbranch[k].points[1][0] = kCorner[z - 1][0];
  Gbranch[k].points[1][1] = kCorner[z - 1][1];
  Gbranch[k].marker_x = (Gbranch[k].points[0][0] + Gbranch[k].points[1][0]) / 2;
  Gbranch[k].marker_y = (Gbranch[k].points[0][1] + Gbranch[k].points[1][1]) / 2 + 40;
}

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
  reset_state();
  bus_num = 4;
  set_bus(0, 3, 0, 150);   // swing
  set_bus(1, 1, 90, 0);
  set_bus(2, 2, 60, 60);   // generator
  set_bus(3, 1, 50, 0);
  set_branch(0, 1, 2, 0.10f, 100);
  set_branch(1, 2, 3, 0.20f, 80);
  set_branch(2, 3, 4, 0.10f, 60);
  set_branch(3, 4, 1, 0.25f, 0);  // no capacity: selectable, but no chart window
  branch_num = 4;
  for (int h = 0; h < HOURS; ++h) {
    float total = 0;
    for (int i = 0; i < bus_num; ++i) {
      bus_dsp[i].load[h] = bus[i].load_mw;
      total += bus[i].load_mw;
    }
    demanda_L[h] = total;
  }
  max_demanda_L = 200;
  start_data();
  horario = -1;
}

void branch_midpoint(int k, float* x, float* y) {
  *x = (Gbranch[k].points[0][0] + Gbranch[k].points[1][0]) / 2;
  *y = (Gbranch[k].points[0][1] + Gbranch[k].points[1][1]) / 2;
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
