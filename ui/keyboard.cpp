// Keyboard handlers: main and detail window keys, detail window arrows, chart arrows, overview keys.
#include "ui/keyboard.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>

#include "charts/chart_frame.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "picture/window_capture.h"
#include "runtime/latency_log.h"
#include "shell/callbacks.h"
#include "ui/detail_close.h"
#include "ui/find_bus.h"
#include "ui/sync_controls.h"
#include "ui/view.h"
#include "ui/view_keys.h"
#include "ui/window_picture.h"
#include "ui/worst_window.h"

namespace {

constexpr unsigned char kEscape = 27;
constexpr float kPanStep = 20.0f;  // diagram units per arrow press, whatever the zoom

}  // namespace

void keyboard(unsigned char key, int, int) {
  latency_input(key_action(key));
  // The find field, open or opened by "f", takes the detail window's keys first.
  if (DetailWindow != 0 && glutGetWindow() == DetailWindow && find_key(key)) return;
  if (key == 'p') {  // a picture of the window as it is: the view stays untouched
    save_window_picture(glutGetWindow() == DetailWindow ? "detail" : "main");
    return;
  }
  if (key == 'w') {
    open_worst_branches();
    return;
  }
  view_key(key);  // "n", "a"
  switch (key) {
    case kEscape:
      // Back to the main view; the detail window, if built, is hidden.
      if (DetailWindow != 0) leave_detail_window();
      zf = 1;
      center_on_diagram_middle();
      info = 0;
      principal = 1;
      break;
    case '-':
      // Zoom and labels act on the detail view; before it exists there is nothing to change,
      // and a changed zoom would make the first opening zoom in further than 2.
      if (detail_state == 0) break;
      zf = zoom_key_step(zf, -1);
      break;
    case '=':
      if (detail_state == 0) break;
      zf = zoom_key_step(zf, +1);
      break;
    case 'i':
      if (detail_state == 0) break;
      info = info == 1 ? 0 : 1;
      break;
    default:
      break;
  }
  sync_controls();
  reproject_detail_view();
  post_current_redisplay();
  reset_overview_projection();
}

void SpecialKey(int key, int, int) {
  latency_input(special_key_action(key));
  switch (key) {
    case GLUT_KEY_LEFT:
      center[0] -= kPanStep;
      break;
    case GLUT_KEY_UP:
      center[1] += kPanStep;
      break;
    case GLUT_KEY_RIGHT:
      center[0] += kPanStep;
      break;
    case GLUT_KEY_DOWN:
      center[1] -= kPanStep;
      break;
    case GLUT_KEY_HOME:  // the whole network
      zf = 1;
      center_on_diagram_middle();
      break;
    case GLUT_KEY_END:
      center_on_diagram_middle();
      break;
    default:
      break;
  }
  sync_controls();
  reproject_detail_view();
}

void SpecialKey1(int key, int, int) {
  latency_input(special_key_action(key));
  switch (key) {
    case GLUT_KEY_LEFT:
      if (show_interval != 0) {
        line = 1;
        horario = hour_selected() ? wrap_hour(horario - 1) : HOURS - 1;
      }
      break;
    case GLUT_KEY_RIGHT:
      if (show_interval != 0) {
        line = 1;
        horario = hour_selected() ? wrap_hour(horario + 1) : 0;
      }
      break;
    case GLUT_KEY_HOME:
      line = 0;  // hides the hour marker
      break;
    default:
      break;
  }
  sync_controls();
  post_main_views_redisplay();
}

void keyboard3(unsigned char key, int, int) {
  latency_input(key_action(key));
  if (view_key(key)) return;
  if (key == 'w') open_worst_branches();
  if (key == kEscape) std::exit(0);
  if (key == 'p') capture_current_window("overview");
}
