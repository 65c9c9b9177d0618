// control_cb and control_show: what the controls of the main strip and the detail panel do.
// Each changes the state; sync_controls then brings every control in line.
#include "ui/commands.h"

#include <GL/freeglut.h>

#include "charts/chart_frame.h"
#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "ui/animation.h"
#include "ui/detail_close.h"
#include "ui/evolution_window.h"
#include "ui/sim_window.h"
#include "ui/sync_controls.h"
#include "ui/view.h"

void control_cb(int id) {
  switch (id) {
    case CB_CLOSE_DETAIL:
      close_detail_window();
      line = 1;  // and on as for an hour change
      break;
    case CB_HOUR:
      line = 1;
      break;
    case CB_CLOSE_EVOLUTION:
      close_evolution_window(glutGetWindow());
      if (DetailWindow != 0) glutSetWindow(DetailWindow);
      break;
    case CB_ANIMATION:
      toggle_animation();
      break;
    case CB_SIMULATION:
      if (what_if_allowed()) open_sim_window();
      break;
    default:  // "Show Info", "Voltage Level:", "Navigation", "Zoom:": the redraw below is all
      break;
  }
  post_main_views_redisplay();
  // A changed zoom or centre reaches the detail view, whichever window's control changed it and
  // whichever view was last in use.
  reproject_detail_view();
  sync_controls();
  post_current_redisplay();
}

void control_show(int id) {
  if (id == SHOW_INTERVAL_MODE) {
    if (show_interval != 0) {
      horario = 0;
      line = 1;
    } else {
      horario = -1;  // the "Hour:" spinner's clamp brings it to 0 at the synchronisation below
      line = 0;
    }
  } else if (id == SHOW_UNDO) {
    undo_what_ifs();
  }
  if (glui_main) glui_main->sync_live();
  sync_controls();
  post_main_views_redisplay();
  post_current_redisplay();
}
