// sync_controls: the state, shown by every control.
#include "ui/sync_controls.h"

#include <cstring>
#include <string>

#include "charts/chart_frame.h"
#include "charts/evolution_chart.h"
#include "glui/glui.h"
#include "model/bus_numbers.h"
#include "ui/handles.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "ui/evolution_panels.h"
#include "ui/worst_rows.h"

namespace {

void set_usable(GLUI_Control* c, bool on) {
  if (!c || c->enabled() == on) return;
  if (on)
    c->enable();
  else
    c->disable();
}

void set_int(GLUI_Control* c, int v) {
  if (c && c->get_int_val() != v) c->set_int_val(v);
}

void set_name(GLUI_Control* c, const std::string& name) {
  if (c && name != c->get_name()) c->set_name(name.c_str());
}

// A spinner writes its live variable: whatever it is bound to keeps the state's own value.
void set_spinner_int(GLUI_Spinner* s, int v) {
  if (s && !s->is_editing() && s->get_int_val() != v) s->set_int_val(v);
}

void set_spinner_float(GLUI_Spinner* s, float v) {
  if (s && !s->is_editing() && s->get_float_val() != v) s->set_float_val(v);
}

void sync_main_strip(int shown_hour) {
  set_int(main_checkbox, show_interval);
  set_usable(main_checkbox, animation == 0);
  set_usable(spinner, show_interval != 0 && animation == 0);
  set_spinner_int(spinner, shown_hour);
  set_usable(sim_panel, what_if_allowed());
  set_usable(simula, what_if_allowed());
  const bool animation_usable = animation != 0 || show_interval == 0;
  set_usable(anim_panel, animation_usable);
  set_usable(anima, animation_usable);
  set_name(anima, animation != 0 ? "Stop!" : "Animation");
  set_int(main_circuit_list, current_circuit);
}

void sync_detail_panel() {
  set_int(checkbox, info);
  // The zoom goes on further for a network whose symbols are drawn smaller (a new network). New
  // limits put the spinner's own value back into zf: the zoom just set is kept.
  if (zoom && zoom->get_high() != zoom_limit()) {
    const float z = zf;
    zoom->set_float_limits(zf_min, zoom_limit(), GLUI_LIMIT_CLAMP);
    zf = z;
  }
  set_spinner_float(zoom, zf);
  if (detail_translation) {
    // Setting one coordinate may write both into center: compare and hand over copies.
    const float x = center[0], y = center[1];
    if (detail_translation->get_x() != x) detail_translation->set_x(x);
    if (detail_translation->get_y() != y) detail_translation->set_y(y);
  }
  set_int(detail_circuit_list, current_circuit);
  set_usable(sim_panel_detail, what_if_allowed());
  set_usable(simula_detail, what_if_allowed());
}

void sync_evolution_panels(int shown_hour) {
  static int drawn_line = -1;  // the hour line shows in every chart or in none
  const bool line_changed = drawn_line != line;
  drawn_line = line;
  for (const Evolution_Panel& p : evolution_panels()) {
    bool changed = line_changed;
    if (p.hour && !p.hour->is_editing() && p.hour->get_int_val() != shown_hour) {
      p.hour->set_int_val(shown_hour);
      changed = true;
    }
    const std::string load = branch_load_text(p.branch, shown_hour);
    if (p.load_txt && load != p.load_txt->get_name()) {
      p.load_txt->set_name(load.c_str());
      changed = true;
    }
    if (changed) post_redisplay(p.window);
  }
}

void sync_sim_window(int shown_hour) {
  if (!sim_gen_spinner || sim_bus < 1 || sim_bus > bus_num) return;
  // "Bus:" shows the bus's number as the user knows it (sim_bus is its row + 1).
  if (sim_bus_spinner && !sim_bus_spinner->is_editing() && sim_bus_spinner->get_int_val() != shown_bus_number(sim_bus - 1))
    sim_bus_spinner->set_int_val(shown_bus_number(sim_bus - 1));
  if (sim_gen_spinner->is_editing()) return;
  const float g = bus_dsp[sim_bus - 1].gen[shown_hour];
  if (sim_gen == g && sim_gen_spinner->get_float_val() == g) return;
  sim_gen = g;
  sim_gen_spinner->set_float_val(g);  // outside its limits it shows (and keeps) the wrapped value
}

}  // namespace

bool what_if_allowed() { return show_interval != 0; }

void sync_controls() {
  const int kept = horario;
  const int shown_hour = hour_selected() ? horario : 0;
  sync_main_strip(shown_hour);
  sync_detail_panel();
  sync_evolution_panels(shown_hour);
  sync_sim_window(shown_hour);
  sync_worst_branches();
  horario = kept;  // the hour spinners' live variable: with no hour selected it stays -1
}
