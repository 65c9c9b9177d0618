// The "Simulation" window: bus, its generation at the current hour, "Undo" and "Simulate".
#include "ui/sim_window.h"

#include <GL/freeglut.h>

#include "charts/chart_frame.h"
#include "glui/glui.h"
#include "model/handles.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "ui/animation.h"
#include "ui/commands.h"
#include "ui/layout_report.h"

namespace {

constexpr int kSimWidth = 260;
constexpr int kSimHeight = 132;
constexpr int kSimX = 20;
constexpr float kSpinnerSpeed = 0.05f;
constexpr float kGenerationLow = -500.0f;   // MW
constexpr float kGenerationHigh = 1000.0f;  // MW

// The main window's display callback draws the main window only; the Simulation window's own
// area below its panel would keep whatever was on the screen before, so clear it first.
void sim_display() {
  glClearColor(bkg2[0], bkg2[1], bkg2[2], bkg2[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
  display0();
}

GLUI_Spinner* gen_spinner = nullptr;  // "Bus Generation:"

void build_sim_window() {
  sim_state = 1;
  glutInitWindowSize(kSimWidth, kSimHeight);
  glutInitWindowPosition(kSimX, layout_px((long double)0.915 * windH));  // just below the main window
  SimWindow = glutCreateWindow("Simulation");
  glutDisplayFunc(sim_display);
  suspend_idle_for_build();

  glui_sim = GLUI_Master.create_glui_subwindow(SimWindow, GLUI_SUBWINDOW_TOP);
  glui_sim->set_main_gfx_window(SimWindow);

  GLUI_Panel* outer = glui_sim->add_panel("", GLUI_PANEL_NONE);
  GLUI_Panel* values = glui_sim->add_panel_to_panel(outer, "", GLUI_PANEL_EMBOSSED);
  GLUI_Spinner* bus_spinner = glui_sim->add_spinner_to_panel(values, "Bus:", GLUI_SPINNER_INT,
                                                             &sim_bus, SIM_BUS, control_sim);
  bus_spinner->set_int_limits(1, bus_num, GLUI_LIMIT_WRAP);  // brings sim_bus from 0 to bus 1
  bus_spinner->set_speed(kSpinnerSpeed);
  bus_spinner->set_int_val(sim_bus);
  gen_spinner = glui_sim->add_spinner_to_panel(
      values, "Bus Generation:", GLUI_SPINNER_FLOAT, &sim_gen, SIM_GENERATION, control_sim);
  gen_spinner->set_float_limits(kGenerationLow, kGenerationHigh, GLUI_LIMIT_WRAP);
  gen_spinner->set_speed(kSpinnerSpeed);
  gen_spinner->set_float_val(sim_gen);

  GLUI_Panel* buttons = glui_sim->add_panel_to_panel(outer, "", GLUI_PANEL_EMBOSSED);
  glui_sim->add_button_to_panel(buttons, "Undo", SHOW_UNDO, control_show);
  glui_sim->add_column_to_panel(buttons, 0);
  glui_sim->add_button_to_panel(buttons, "Simulate", SIM_SIMULATE, control_sim);

  resume_idle_after_build();
  report_layout_soon();
}

}  // namespace

void open_sim_window() {
  if (animation != 0) toggle_animation();
  if (sim_state != 0 && SimWindow != 0) {
    glutSetWindow(SimWindow);
    glutShowWindow();
    if (glui_sim) glui_sim->show();
    return;
  }
  build_sim_window();
}

void show_generation_at_hour(int h) {
  if (!gen_spinner || sim_bus < 1 || sim_bus > bus_num || !hour_is_valid(h)) return;
  if (gen_spinner->is_editing()) return;
  const float g = bus_dsp[sim_bus - 1].gen[h];
  if (sim_gen == g && gen_spinner->get_float_val() == g) return;
  sim_gen = g;
  gen_spinner->set_float_val(g);  // outside its limits it shows (and keeps) the wrapped value
}
