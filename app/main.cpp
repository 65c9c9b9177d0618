// gridday: loads the network, computes the day, opens the main window and runs the GLUT loop.
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/control_strip.h"
#include "app/main_window.h"
#include "cli/command_line.h"
#include "runtime/redraw_heap.h"
#include "glui/glui.h"
#include "ui/handles.h"
#include "model/loader.h"
#include "model/progress.h"
#include "model/startup.h"
#include "model/state.h"

namespace {

// The command line: its options write into *settings.
struct Settings {
  bool quiet = false;
};

cli::Program command_line(Settings* settings) {
  return {"gridday", "",
          "Loads the network from the database, computes the day (24 DC load flows) and shows it:\n"
          "demand and loading charts, a one-line diagram coloured by loading, detail and branch views.",
          "X options for GLUT: -display DISPLAY, -geometry WxH+X+Y, -iconic, -sync, -gldebug, -direct,\n"
          "-indirect.\n"
          "The database settings come from GRIDDAY_DB_* or ~/.my.cnf, the day from GRIDDAY_PROFILE.",
          0, 0,
          {cli::quiet_flag(&settings->quiet)}};
}

// Moves the X options glutInit reads (with their values) from argv to glut_args, which starts
// with the program's name; argv keeps the rest, ours.
void take_glut_options(int* argc, char** argv, std::vector<char*>* glut_args) {
  static const char* const with_value[] = {"-display", "-geometry"};
  static const char* const switches[] = {"-iconic", "-sync", "-gldebug", "-direct", "-indirect"};
  glut_args->assign(argv, argv + 1);
  int kept = 1;
  for (int i = 1; i < *argc; ++i) {
    bool glut = false;
    for (const char* name : with_value)
      if (std::strcmp(argv[i], name) == 0 && i + 1 < *argc) {
        glut_args->push_back(argv[i]);
        glut_args->push_back(argv[++i]);
        glut = true;
      }
    for (const char* name : switches)
      if (!glut && std::strcmp(argv[i], name) == 0) {
        glut_args->push_back(argv[i]);
        glut = true;
      }
    if (std::strcmp(argv[i], "--") == 0) {  // the rest is ours
      while (i < *argc) argv[kept++] = argv[i++];
      break;
    }
    if (!glut) argv[kept++] = argv[i];
  }
  *argc = kept;
  glut_args->push_back(nullptr);
}

}  // namespace

// The main window closed by the window manager: as "Quit".
static void quit_viewer() { std::exit(0); }

int main(int argc, char** argv) {
  // Progress and picking lines must reach a pipe or a file as they happen.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  std::vector<char*> glut_args;
  take_glut_options(&argc, argv, &glut_args);
  Settings settings;
  std::vector<std::string> operands;
  if (std::optional<int> status = cli::parse(command_line(&settings), argc, argv, &operands)) return *status;
  quiet_progress = settings.quiet;

  keep_freed_memory_for_redraws();

  // A network that cannot be loaded or computed opens no window.
  if (!load_network_and_day()) return 1;

  horario = -1;
  // The bundled network keeps its title; another names itself (an imported one by its case file).
  static const std::string name = network_name.empty() ? "176 Zar Ized Ozoz Odarura" : network_name;
  static const std::string main_text = name + " - MAIN WINDOW", detail_text = name + " - DETAIL WINDOW";
  main_title = main_text.c_str();
  detail_title = detail_text.c_str();

  int glut_argc = static_cast<int>(glut_args.size()) - 1;
  glutInit(&glut_argc, glut_args.data());
  // A window closed by the window manager closes that window only (its own close callback
  // says what follows); the main window's ends the program, as "Quit" does.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  create_main_windows();
  glutSetWindow(MainWindow);
  GLUI_Master.set_glutCloseFunc(quit_viewer);

  build_control_strip();

  glui_main->sync_live();
  GLUI_Master.auto_set_viewport();
  GLUI_Master.sync_live_all();

  const char* dump = std::getenv("GRIDDAY_DUMP_CONTROLS");
  if (dump && std::strcmp(dump, "1") == 0) dump_control_strip();

  glutMainLoop();
  return 0;
}
