// Leaving and closing the detail window.
#include "ui/detail_close.h"

#include <GL/freeglut.h>

#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "ui/view.h"

void leave_detail_window() {
  detail_shown = 0;  // drawn no more, also in the pass that hides it
  if (glui_detail) glui_detail->hide();
  if (DetailWindow != 0) {
    glutSetWindow(DetailWindow);
    glutHideWindow();
  }
  if (MainWindow != 0) {
    glutSetWindow(MainWindow);
    glutShowWindow();
  }
  if (glui_main) glui_main->show();
}

void reset_detail_view() {
  center_on_diagram_middle();
  zf = 1;
  info = 0;
  selected_branch = -1;
}

void close_detail_window() {
  reset_detail_view();
  principal = 1;  // the main view is the one in use
  leave_detail_window();
}
