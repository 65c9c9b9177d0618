// The main window and its sub-windows, created and wired in a fixed order.
#include "app/main_window.h"

#include <GL/glut.h>

#include "charts/demand_chart.h"
#include "charts/hover.h"
#include "charts/loading_chart.h"
#include "glui/glui.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "shell/window_layout.h"
#include "ui/chart_mouse.h"
#include "ui/detail_window.h"
#include "ui/idle.h"
#include "ui/keyboard.h"
#include "ui/n1_poll.h"
#include "ui/show_branch.h"
#include "ui/worst_window.h"

// The position is relative to MainWindow. GLUT makes the new window current, so the callbacks
// registered right after a call belong to that sub-window.
static int create_chart_window(const Window_Rect& r) {
  return glutCreateSubWindow(MainWindow, r.x, r.y, r.w, r.h);
}

// main_title must be set before the call, since the window is created with it. Each block of
// registrations must stay directly behind its window's creation, because GLUT attaches callbacks
// to the current window.
void create_main_windows() {
  // The mode applies to windows created from here on, so one call serves the main window and its
  // three sub-windows.
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);

  const Window_Rect main_rect = main_window_rect();
  glutInitWindowSize(main_rect.w, main_rect.h);
  glutInitWindowPosition(main_rect.x, main_rect.y);
  MainWindow = glutCreateWindow(main_title);
  init1();
  glutDisplayFunc(display0);
  // Reshape and keyboard go through GLUI_Master, because GLUI needs these events itself for the
  // control strip inside this window.
  GLUI_Master.set_glutReshapeFunc(reshape_main);
  GLUI_Master.set_glutKeyboardFunc(keyboard);

  SubWindow1 = create_chart_window(demand_chart_rect());
  init();
  glutReshapeFunc(reshape1);
  glutKeyboardFunc(keyboard1);
  glutSpecialFunc(SpecialKey1);
  glutMouseFunc(chart_mouse1);
  glutPassiveMotionFunc(processMotion1);
  glutEntryFunc(chart_entry);
  glutDisplayFunc(display1);

  SubWindow2 = create_chart_window(loading_chart_rect());
  init();
  glutReshapeFunc(reshape2);
  glutKeyboardFunc(keyboard2);
  glutSpecialFunc(SpecialKey1);
  glutMouseFunc(chart_mouse2);
  glutPassiveMotionFunc(processMotion2);
  glutEntryFunc(chart_entry);
  glutDisplayFunc(display2);

  SubWindow3 = create_chart_window(overview_rect());
  init();
  glutReshapeFunc(reshape3);
  glutKeyboardFunc(keyboard3);
  glutMouseFunc(processMouse3);
  glutDisplayFunc(display3);

  follow_background_n1();
  on_worst_branch_chosen(show_branch);
  // Registered through GLUI_Master so that GLUI can run its own idle work alongside this callback.
  GLUI_Master.set_glutIdleFunc(myGlutIdle);
}
