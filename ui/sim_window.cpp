// The "Simulation" window: bus, its generation at the current hour, "Undo" and "Simulate".
#include "ui/sim_window.h"

#include <GL/freeglut.h>

#include <algorithm>

#include "charts/chart_frame.h"
#include "glui/glui.h"
#include "model/bus_numbers.h"
#include "ui/handles.h"
#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "ui/animation.h"
#include "ui/control_ids.h"
#include "ui/idle.h"
#include "ui/layout_report.h"
#include "ui/n1_poll.h"
#include "ui/sync_controls.h"
#include "ui/view.h"

namespace {

constexpr int kSimWidth = 260;
constexpr int kSimHeight = 132;
constexpr int kSimX = 20;
constexpr float kSpinnerSpeed = 0.05f;
constexpr float kGenerationLow = -500.0f;   // MW
constexpr float kGenerationHigh = 1000.0f;  // MW

// "Bus:" shows the number the user knows the bus by (an imported network's own numbers, which
// need not run 1..n); sim_bus stays the bus's row + 1.
int sim_bus_number = 1;

// The window is as tall as its panel once the panel is laid out: no undrawn band under it. Until
// then its own area is cleared (the main window's display callback draws the main window only).
void sim_display() {
  if (glui_sim && glui_sim->height > 0 && glutGet(GLUT_WINDOW_HEIGHT) != glui_sim->height)
    glutReshapeWindow(kSimWidth, glui_sim->height);
  glClearColor(bkg2[0], bkg2[1], bkg2[2], bkg2[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
  display0();
}

// Closed by the window manager: GLUT has destroyed it with its panel; the next opening builds
// it again. The day keeps its edits, as after hiding it.
void sim_window_closed() {
  glui_sim = nullptr;
  sim_bus_spinner = nullptr;
  sim_gen_spinner = nullptr;
  SimWindow = 0;
  sim_state = 0;
}

void build_sim_window() {
  sim_state = 1;
  glutInitWindowSize(kSimWidth, kSimHeight);
  glutInitWindowPosition(kSimX, layout_px((long double)0.915 * windH));  // just below the main window
  SimWindow = glutCreateWindow("Simulation");
  glutDisplayFunc(sim_display);
  GLUI_Master.set_glutCloseFunc(sim_window_closed);
  suspend_idle_for_build();

  glui_sim = GLUI_Master.create_glui_subwindow(SimWindow, GLUI_SUBWINDOW_TOP);
  glui_sim->set_main_gfx_window(SimWindow);

  GLUI_Panel* outer = glui_sim->add_panel("", GLUI_PANEL_NONE);
  GLUI_Panel* values = glui_sim->add_panel_to_panel(outer, "", GLUI_PANEL_EMBOSSED);
  if (sim_bus < 1 || sim_bus > bus_rows()) sim_bus = 1;
  sim_bus_number = shown_bus_number(sim_bus - 1);
  int lowest = sim_bus_number, highest = sim_bus_number;
  for (int i = 0; i < bus_rows(); ++i) {
    lowest = std::min(lowest, shown_bus_number(i));
    highest = std::max(highest, shown_bus_number(i));
  }
  sim_bus_spinner = glui_sim->add_spinner_to_panel(values, "Bus:", GLUI_SPINNER_INT, &sim_bus_number, SIM_BUS,
                                                   control_sim);
  sim_bus_spinner->set_int_limits(lowest, highest, GLUI_LIMIT_WRAP);
  sim_bus_spinner->set_speed(kSpinnerSpeed);
  sim_bus_spinner->set_int_val(sim_bus_number);
  sim_gen_spinner = glui_sim->add_spinner_to_panel(
      values, "Bus Generation:", GLUI_SPINNER_FLOAT, &sim_gen, SIM_GENERATION, control_sim);
  sim_gen_spinner->set_float_limits(kGenerationLow, kGenerationHigh, GLUI_LIMIT_WRAP);
  sim_gen_spinner->set_speed(kSpinnerSpeed);
  sim_gen_spinner->set_float_val(sim_gen);

  GLUI_Panel* buttons = glui_sim->add_panel_to_panel(outer, "", GLUI_PANEL_EMBOSSED);
  glui_sim->add_button_to_panel(buttons, "Undo", SIM_UNDO, control_sim);
  glui_sim->add_column_to_panel(buttons, 0);
  glui_sim->add_button_to_panel(buttons, "Simulate", SIM_SIMULATE, control_sim);

  resume_idle_after_build();
  report_layout_soon();
}

// The what-if needs an hour. Right after "Stop!" there is none until the strip is synchronised;
// do that synchronisation now, so the edit lands on the hour the "Hour:" spinner shows.
void ensure_hour_for_what_if() {
  if (hour_selected()) return;
  if (glui_main) glui_main->sync_live();
  if (!hour_selected()) horario = 0;
}

bool sim_bus_valid() { return sim_bus >= 1 && sim_bus <= bus_rows(); }

// "Bus:" was set to n. A number no bus has (a gap in a file's numbering) moves on to the next bus
// the way the spinner went, wrapping at the ends, so every step lands on a bus.
void take_bus_number(int n) {
  int row = bus_row_shown_as(n);
  if (row < 0) {
    const bool up = !sim_bus_valid() || n > shown_bus_number(sim_bus - 1);
    int next = -1, wrap = -1;  // rows: the nearest beyond n that way; the first at the other end
    for (int i = 0; i < bus_rows(); ++i) {
      const int v = shown_bus_number(i);
      if (up ? v > n : v < n) {
        if (next < 0 || (up ? v < shown_bus_number(next) : v > shown_bus_number(next))) next = i;
      }
      if (wrap < 0 || (up ? v < shown_bus_number(wrap) : v > shown_bus_number(wrap))) wrap = i;
    }
    row = next >= 0 ? next : wrap;
  }
  if (row >= 0) sim_bus = row + 1;
}

}  // namespace

void open_sim_window() {
  if (animation != 0) toggle_animation();
  if (sim_state != 0 && SimWindow != 0) {
    glutSetWindow(SimWindow);
    glutShowWindow();
    if (glui_sim) glui_sim->show();
  } else {
    build_sim_window();
  }
  ensure_hour_for_what_if();
  sync_controls();  // "Bus Generation:" at that hour
}

void undo_what_ifs() {
  start_data();  // rebuilds the whole day, discarding every generation edit
  int h = spinner ? spinner->get_int_val() : 0;
  horario = clamp_hour(h);
  request_redraw();
}

void control_sim(int id) {
  ensure_hour_for_what_if();
  switch (id) {
    case SIM_GENERATION:
      if (sim_bus_valid()) bus_dsp[sim_bus - 1].gen[horario] = sim_gen;
      break;
    case SIM_SIMULATE:
      simulator(horario);  // the shown hour only
      request_redraw();
      break;
    case SIM_UNDO:
      undo_what_ifs();
      if (glui_main) glui_main->sync_live();
      post_main_views_redisplay();
      break;
    case SIM_BUS:  // the generation shown follows below
      take_bus_number(sim_bus_number);
      break;
    default:
      break;
  }
  if (glui_sim) glui_sim->sync_live();
  if (id == SIM_SIMULATE || id == SIM_UNDO) start_day_n1();  // the hours the what-if changed
  sync_controls();
  post_hour_views_redisplay();
  post_current_redisplay();
}
