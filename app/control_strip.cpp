// The main window's control strip: built in a fixed order, with its labels, ids and live variables.
//
// Sections: build_control_strip, dump_control_strip.
#include "app/control_strip.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "ui/commands.h"
#include "ui/sim_window.h"
#include "ui/sync_controls.h"
#include "ui/view.h"

// ---- build_control_strip -------------------------------------------------------------------------

static void add_columns(GLUI_Panel* panel, int count) {
  // The 0 asks for no dividing bar. Controls added to the panel afterwards land in the new column,
  // so a higher count only widens the gap before the next group.
  for (int i = 0; i < count; i++) glui_main->add_column_to_panel(panel, 0);
}

// MainWindow must exist and windW must be set before this runs. The order of the calls is the
// layout: a group goes into panel1's current column, then add_columns moves on to the right for
// the next group. The global handles assigned on the way are what parent_name compares against
// later.
void build_control_strip() {
  glui_main = GLUI_Master.create_glui_subwindow(MainWindow, GLUI_SUBWINDOW_BOTTOM);
  // GLUI asks this window to redraw when a control changes its live variable, so the charts'
  // parent window has to be named here.
  glui_main->set_main_gfx_window(MainWindow);

  // One frameless panel holds the whole strip, so that centring it and giving it the window's
  // width applies to all the groups together.
  panel1 = glui_main->add_panel("", GLUI_PANEL_NONE);
  panel1->set_alignment(GLUI_ALIGN_CENTER);
  panel1->set_w(windW);

  // GLUI stores 0 or 1 in show_interval before it calls control_show, so the callback can read the
  // new state from the variable.
  main_checkbox =
      glui_main->add_checkbox_to_panel(panel1, "Interval Mode", &show_interval, 0, control_show);

  main_panel = glui_main->add_panel_to_panel(panel1, "", GLUI_PANEL_EMBOSSED);
  // The spinner, both action buttons and the listbox share control_cb. The id (2, 5, 4 or 6) is
  // all the callback receives to tell them apart, so these ids must stay distinct and agree with
  // it.
  spinner = glui_main->add_spinner_to_panel(main_panel, "Hour:", GLUI_SPINNER_INT, &horario, 2,
                                            control_cb);
  // Clamping also means that stepping up from 23 stays at 23 instead of wrapping to 0.
  spinner->set_int_limits(0, 23, GLUI_LIMIT_CLAMP);  // brings horario from -1 to 0
  add_columns(panel1, 8);

  sim_panel = glui_main->add_panel_to_panel(panel1, "", GLUI_PANEL_EMBOSSED);
  simula = glui_main->add_button_to_panel(sim_panel, "Change Constraints", 5, control_cb);
  add_columns(panel1, 1);

  anim_panel = glui_main->add_panel_to_panel(panel1, "", GLUI_PANEL_EMBOSSED);
  anima = glui_main->add_button_to_panel(anim_panel, "Animation", 4, control_cb);
  add_columns(panel1, 3);

  // This panel has no global handle, so the dump shows the listbox's parent as plain "panel".
  GLUI_Panel* level_panel = glui_main->add_panel_to_panel(panel1, "", GLUI_PANEL_EMBOSSED);
  main_circuit_list = glui_main->add_listbox_to_panel(level_panel, "Voltage Level:",
                                                      &current_circuit, 6, control_cb);
  add_voltage_levels(main_circuit_list);
  add_columns(panel1, 2);

  // The two empty texts take up space above the Quit button in the last column and so push it
  // down.
  glui_main->add_statictext_to_panel(panel1, "");
  glui_main->add_statictext_to_panel(panel1, "");
  // GLUI passes a control's id to its callback, so the id 0 becomes the exit status; another id
  // here would change the status of the program.
  quit = glui_main->add_button_to_panel(panel1, "Quit", 0, std::exit);  // exit(0)
  quit->set_alignment(GLUI_ALIGN_RIGHT);
  sync_controls();  // what is usable outside Interval Mode
}

// ---- dump_control_strip --------------------------------------------------------------------------

static const char* kind_of(const GLUI_Control* c) {
  // The first match wins: a class derived from one of these types is reported under that type
  // unless it is tested before its base.
  if (dynamic_cast<const GLUI_Panel*>(c)) return "panel";
  if (dynamic_cast<const GLUI_Checkbox*>(c)) return "checkbox";
  if (dynamic_cast<const GLUI_Spinner*>(c)) return "spinner";
  if (dynamic_cast<const GLUI_Button*>(c)) return "button";
  if (dynamic_cast<const GLUI_Listbox*>(c)) return "listbox";
  if (dynamic_cast<const GLUI_Translation*>(c)) return "translation";
  if (dynamic_cast<const GLUI_StaticText*>(c)) return "statictext";
  if (dynamic_cast<const GLUI_Separator*>(c)) return "separator";
  if (dynamic_cast<const GLUI_Column*>(c)) return "column";
  return "control";
}

// Recognises a live variable by its address, whatever its type. A newly bound variable prints as
// "other" until it gets a line here.
static const char* live_name(const void* live) {
  if (!live) return "-";
  if (live == &show_interval) return "show_interval";
  if (live == &horario) return "horario";
  if (live == &current_circuit) return "current_circuit";
  return "other";
}

static const char* callback_name(GLUI_Update_CB cb) {
  if (!cb) return "-";
  if (cb == control_cb) return "control_cb";
  if (cb == control_show) return "control_show";
  if (cb == control_sim) return "control_sim";
  // The cast gives std::exit the callback type, so that the two pointers can be compared.
  if (cb == static_cast<GLUI_Update_CB>(std::exit)) return "exit";
  return "other";
}

static const char* parent_name(const GLUI_Control* c) {
  const GLUI_Panel* p = c->get_parent();
  // Controls added straight to the window, such as panel1, have GLUI's own main panel as parent;
  // they count as "root", like those with no parent at all.
  if (!p || p == glui_main->get_main_panel()) return "root";
  if (p == panel1) return "panel1";
  if (p == main_panel) return "main_panel";
  if (p == sim_panel) return "sim_panel";
  if (p == anim_panel) return "anim_panel";
  return "panel";
}

void dump_control_strip() {
  // Before build_control_strip has run there is nothing to list, not even the state line.
  if (!glui_main) return;
  int n = 0;
  for (const GLUI_Control* c : glui_main->get_controls()) {
    std::printf("control %d %s \"%s\" parent=%s id=%d live=%s callback=%s enabled=%d align=%d",
                ++n, kind_of(c), c->get_name(), parent_name(c), c->get_id(),
                live_name(c->get_live()), callback_name(c->get_callback()), c->enabled() ? 1 : 0,
                c->get_alignment());
    // The extras for each type continue the same output line; the newline comes only after the
    // last of these tests.
    if (auto* p = dynamic_cast<const GLUI_Panel*>(c))
      std::printf(" frame=%d w=%d", p->get_frame(), p->get_w());
    if (auto* s = dynamic_cast<const GLUI_Spinner*>(c))
      std::printf(" type=%d limits=%g..%g limit=%d value=%d", s->get_data_type(), s->get_low(),
                  s->get_high(), s->get_limit_type(), s->get_int_val());
    if (auto* l = dynamic_cast<const GLUI_Listbox*>(c)) {
      std::printf(" value=%d items=", l->get_int_val());
      for (const auto& item : l->get_items())
        std::printf("[%d:\"%s\"]", item.first, item.second.c_str());
    }
    if (auto* col = dynamic_cast<const GLUI_Column*>(c)) std::printf(" bar=%d", col->get_draw_bar());
    std::printf("\n");
  }
  std::printf("state horario=%d show_interval=%d line=%d current_circuit=%d\n", horario,
              show_interval, line, current_circuit);
}
