// Every control that shows the hour, and what hangs on it, brought in step with horario.
#include "ui/hour_controls.h"

#include "charts/demand_chart.h"
#include "charts/loading_chart.h"
#include "glui/glui.h"
#include "model/handles.h"
#include "model/state.h"
#include "ui/evolution_window.h"
#include "ui/sim_window.h"
#include "ui/view.h"

void show_hour_in_controls() {
  const int kept = horario;
  const int shown = hour_selected() ? horario : 0;
  // A spinner writes its live variable: with no hour selected, horario stays -1 below.
  if (spinner && !spinner->is_editing() && spinner->get_int_val() != shown) spinner->set_int_val(shown);
  horario = kept;
  show_hour_in_evolution_windows(shown);
  horario = kept;
  show_generation_at_hour(shown);
}

void chart_mouse1(int button, int state, int x, int y) {
  processMouse1(button, state, x, y);
  show_hour_in_controls();
}

void chart_mouse2(int button, int state, int x, int y) {
  processMouse2(button, state, x, y);
  show_hour_in_controls();
}
