// control_cb, control_show and control_sim: what every control of every panel does.
#include "ui/commands.h"

#include <GL/freeglut.h>

#include "charts/chart_frame.h"
#include "glui/glui.h"
#include "model/handles.h"
#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "ui/animation.h"
#include "ui/detail_window.h"
#include "ui/evolution_window.h"
#include "ui/hour_controls.h"
#include "ui/sim_window.h"
#include "ui/view.h"

namespace {

// Closing the detail window with its button also clears the selection and resets the view.
void close_detail_window() {
  center_on_diagram_middle();
  zf = 1;
  info = 0;
  if (checkbox) checkbox->set_int_val(0);
  principal = 1;
  selected_branch = -1;
  leave_detail_window();
  // The main list follows a level chosen in the detail window.
  if (main_circuit_list) main_circuit_list->set_int_val(current_circuit);
}

void set_enabled(GLUI_Control* c, bool on) {
  if (!c) return;
  if (on)
    c->enable();
  else
    c->disable();
}

void set_interval_mode_controls(bool on) {
  set_enabled(spinner, on);
  set_enabled(sim_panel, on);
  set_enabled(simula, on);
  set_enabled(anim_panel, !on);
  set_enabled(anima, !on);
  if (DetailWindow != 0) {
    set_enabled(sim_panel_detail, on);
    set_enabled(simula_detail, on);
  }
}

// The what-if needs an hour. Right after "Stop!" there is none until the strip is synchronised;
// do that synchronisation now, so the edit lands on the hour the "Hour:" spinner shows.
void ensure_hour_for_what_if() {
  if (hour_selected()) return;
  if (glui_main) glui_main->sync_live();
  if (!hour_selected()) horario = 0;
}

bool sim_bus_valid() { return sim_bus >= 1 && sim_bus <= bus_num; }

}  // namespace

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
      open_sim_window();
      control_sim(SIM_BUS);
      break;
    case CB_VOLTAGE_LEVEL:
      // Both lists show the level in force, whichever of them chose it.
      if (main_circuit_list) main_circuit_list->set_int_val(current_circuit);
      if (detail_circuit_list) detail_circuit_list->set_int_val(current_circuit);
      break;
    default:  // "Show Info", "Navigation", "Zoom:": the redraw below is all
      break;
  }
  post_main_views_redisplay();
  // A changed zoom or centre reaches the detail view, whichever window's control changed it and
  // whichever view was last in use.
  reproject_detail_view();
  show_hour_in_controls();
  post_current_redisplay();
}

void control_show(int id) {
  if (id == SHOW_INTERVAL_MODE) {
    if (show_interval != 0) {
      horario = 0;
      line = 1;
      set_interval_mode_controls(true);
    } else {
      horario = -1;  // the "Hour:" spinner's clamp brings it to 0 at the synchronisation below
      line = 0;
      set_interval_mode_controls(false);
    }
  } else if (id == SHOW_UNDO) {
    start_data();  // rebuilds the whole day, discarding every generation edit
    int h = spinner ? spinner->get_int_val() : 0;
    horario = clamp_hour(h);
    request_redraw();
  }
  if (glui_main) glui_main->sync_live();
  show_hour_in_controls();
  post_main_views_redisplay();
  post_current_redisplay();
}

void control_sim(int id) {
  ensure_hour_for_what_if();
  switch (id) {
    case SIM_BUS:
      if (sim_bus_valid()) sim_gen = bus_dsp[sim_bus - 1].gen[horario];
      break;
    case SIM_GENERATION:
      if (sim_bus_valid()) bus_dsp[sim_bus - 1].gen[horario] = sim_gen;
      break;
    case SIM_SIMULATE:
      simulator();  // this hour only
      request_redraw();
      break;
    default:
      break;
  }
  if (glui_sim) glui_sim->sync_live();
  post_hour_views_redisplay();
  post_current_redisplay();
}
