// gridday: loads the network, computes the day, opens the main window and runs the GLUT loop.
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/control_strip.h"
#include "app/main_window.h"
#include "diagram/redraw_heap.h"
#include "glui/glui.h"
#include "model/handles.h"
#include "model/startup.h"
#include "model/state.h"

int main(int argc, char** argv) {
  // Progress and picking lines must reach a pipe or a file as they happen.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  keep_freed_memory_for_redraws();

  // A network that cannot be loaded or computed opens no window.
  if (!load_network_and_day()) return 1;

  horario = -1;
  main_title = "176 Zar Ized Ozoz Odarura - MAIN WINDOW";
  detail_title = "176 Zar Ized Ozoz Odarura - DETAIL WINDOW";

  glutInit(&argc, argv);
  create_main_windows();

  build_control_strip();

  glui_main->sync_live();
  GLUI_Master.auto_set_viewport();
  GLUI_Master.sync_live_all();

  const char* dump = std::getenv("GRIDDAY_DUMP_CONTROLS");
  if (dump && std::strcmp(dump, "1") == 0) dump_control_strip();

  glutMainLoop();
  return 0;
}
