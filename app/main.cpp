// gridday: loads the network, computes the day, opens the main window and runs the GLUT loop.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/callbacks.h"
#include "app/control_strip.h"
#include "charts/chart_frame.h"
#include "charts/demand_chart.h"
#include "charts/loading_chart.h"
#include "glui/glui.h"
#include "model/startup.h"
#include "model/state.h"
#include "ui/commands.h"
#include "ui/detail_window.h"
#include "ui/handles.h"
#include "ui/keyboard.h"

static int create_chart_window(const Chart_Rect& r) {
  return glutCreateSubWindow(MainWindow, r.x, r.y, r.w, r.h);
}

int main(int argc, char** argv) {
  // Progress and picking lines must reach a pipe or a file as they happen.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  // A network that cannot be loaded or computed opens no window.
  if (!load_network_and_day()) return 1;

  horario = -1;
  main_title = "176 Zar Ized Ozoz Odarura - MAIN WINDOW";
  detail_title = "176 Zar Ized Ozoz Odarura - DETAIL WINDOW";

  glutInit(&argc, argv);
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

  const char* dump = std::getenv("GRIDDAY_DUMP_CONTROLS");
  if (dump && std::strcmp(dump, "1") == 0) dump_control_strip();

  glutMainLoop();
  return 0;
}
