// "Branch Load Evolution" windows: one per picked branch, each with its own branch and panel.
// Picking a branch whose window is open shows and raises that window; "Close" destroys it.
//
// The chart and its click handling work on the newest window's handles (Evolution,
// selected_branch, glui_branch_load_txt, hour_spinner_ev). Every evolution window's callbacks go
// through the small wrappers below, which point those handles at the window the event is for
// while the call runs, so an older window keeps drawing its own branch and its own panel, and a
// cleared selection (-1) never reaches the chart.
#include "ui/evolution_window.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/chart_frame.h"
#include "charts/evolution_chart.h"
#include "diagram/number_text.h"
#include "glui/glui.h"
#include "model/handles.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "ui/animation.h"
#include "ui/commands.h"
#include "ui/hour_controls.h"
#include "ui/layout_report.h"
#include "ui/view.h"
#include "ui/window_picture.h"

namespace {

constexpr int kEvolutionX = 800;
constexpr int kEvolutionY = 130;
constexpr int kIdDigits = 4;  // significant digits of the branch index and bus numbers
// Room for the longest "LOAD: ... MW" line (seven significant digits, or exponent form), so the
// "Hour" spinner beside it stays put when the hour, and with it the text, changes.
constexpr int kLoadTextWidth = 150;

struct Evolution_Panel {
  int window = 0;
  int branch = -1;
  GLUI* glui = nullptr;
  GLUI_StaticText* load_txt = nullptr;
  GLUI_Spinner* hour = nullptr;
};

std::vector<Evolution_Panel> panels;

Evolution_Panel* find_panel(int win) {
  for (auto& p : panels)
    if (p.window == win) return &p;
  return nullptr;
}

Evolution_Panel* find_branch_panel(int b) {
  for (auto& p : panels)
    if (p.branch == b) return &p;
  return nullptr;
}

Evolution_Panel current_handles() {
  Evolution_Panel h;
  h.window = Evolution;
  h.branch = selected_branch;
  h.glui = glui_evolution;
  h.load_txt = glui_branch_load_txt;
  h.hour = hour_spinner_ev;
  return h;
}

// Points the shared evolution handles at one window.
void use_handles(const Evolution_Panel& h) {
  Evolution = h.window;
  selected_branch = h.branch;
  glui_evolution = h.glui;
  glui_branch_load_txt = h.load_txt;
  hour_spinner_ev = h.hour;
}

void build_panel(Evolution_Panel& p) {
  const int b = p.branch;
  glui_evolution = GLUI_Master.create_glui_subwindow(p.window, GLUI_SUBWINDOW_BOTTOM);
  glui_evolution->set_main_gfx_window(p.window);
  p.glui = glui_evolution;

  GLUI_Panel* outer = glui_evolution->add_panel("", GLUI_PANEL_NONE);
  std::string name = "BRANCH: " + gcvt_text(b, kIdDigits);
  glui_branch_name_txt = glui_evolution->add_statictext_to_panel(outer, name.c_str());
  std::string ends = "From " + gcvt_text(branch[b].tap_bus, kIdDigits) + " to " +
                     gcvt_text(branch[b].z_bus, kIdDigits);
  glui_tap_z_bus_txt = glui_evolution->add_statictext_to_panel(outer, ends.c_str());
  glui_evolution->add_separator_to_panel(outer);
  glui_branch_load_txt = glui_evolution->add_statictext_to_panel(outer, "LOAD:");
  glui_branch_load_txt->set_w(kLoadTextWidth);
  p.load_txt = glui_branch_load_txt;
  glui_evolution->add_column_to_panel(outer, 1);

  hour_spinner_ev =
      glui_evolution->add_spinner_to_panel(outer, "Hour", GLUI_SPINNER_INT, &horario, CB_HOUR,
                                           control_cb);
  hour_spinner_ev->set_int_limits(0, 23, GLUI_LIMIT_CLAMP);  // no hour selected -> hour 0
  hour_spinner_ev->set_int_val(horario);
  p.hour = hour_spinner_ev;
  // The LOAD line shows the hour the spinner shows: with no hour selected, hour 0.
  if (!hour_is_valid(horario)) horario = 0;
  glui_branch_load_txt->set_name(branch_load_text().c_str());

  glui_evolution->add_statictext_to_panel(outer, "");
  glui_evolution->add_button_to_panel(outer, "Close", CB_CLOSE_EVOLUTION, control_cb);
}

}  // namespace

void evolution_display() {
  Evolution_Panel* p = find_panel(glutGetWindow());
  if (!p) return;
  Evolution_Panel saved = current_handles();
  use_handles(*p);
  display4();
  use_handles(saved);
}

void evolution_reshape(int w, int h) {
  Evolution_Panel* p = find_panel(glutGetWindow());
  if (!p) return;
  Evolution_Panel saved = current_handles();
  use_handles(*p);
  reshape_ev(w, h);
  use_handles(saved);
}

void evolution_mouse(int button, int state, int x, int y) {
  Evolution_Panel* p = find_panel(glutGetWindow());
  if (!p) return;
  Evolution_Panel saved = current_handles();
  use_handles(*p);
  processMouse_ev(button, state, x, y);
  use_handles(saved);
  show_hour_in_controls();  // the main strip and the other evolution windows follow
}

// "p" saves the window with its panel; the file is named after the window's own branch.
void evolution_keyboard(unsigned char key, int, int) {
  Evolution_Panel* p = find_panel(glutGetWindow());
  if (!p || key != 'p') return;
  save_window_picture("evolution-" + std::to_string(p->branch));
}

namespace {

// Shows and raises the open window of a branch picked again; it becomes the newest window, on the
// hour now current.
void reshow(Evolution_Panel& p) {
  Evolution_Panel again = p;
  panels.erase(panels.begin() + (&p - panels.data()));
  panels.push_back(again);
  use_handles(panels.back());
  if (!hour_is_valid(horario)) horario = 0;
  if (hour_spinner_ev) hour_spinner_ev->set_int_val(horario);
  if (glui_branch_load_txt) glui_branch_load_txt->set_name(branch_load_text().c_str());
  glutSetWindow(Evolution);
  glutShowWindow();
  glutPopWindow();
  glutPostRedisplay();
}

void drop_handles() {
  Evolution = 0;
  glui_evolution = nullptr;
  glui_branch_name_txt = glui_tap_z_bus_txt = glui_branch_load_txt = nullptr;
  hour_spinner_ev = nullptr;
}

}  // namespace

void open_evolution_window(int b) {
  if (b < 0 || b >= branch_num || !(branch_dsp[b].capacity > 0)) return;
  if (Evolution_Panel* open = find_branch_panel(b)) {
    reshow(*open);
    return;
  }
  // The layout's arithmetic: double constants, extended-precision products, truncated.
  int w = layout_px((long double)0.3 * windW + 25);
  int h = layout_px((long double)0.7 * windH / 2 + 90);
  glutInitWindowSize(w, h);
  glutInitWindowPosition(kEvolutionX, kEvolutionY);
  Evolution = glutCreateWindow("Branch Load Evolution");
  glClearColor(bkg1[0], bkg1[1], bkg1[2], bkg1[3]);

  panels.push_back(Evolution_Panel{});
  Evolution_Panel& p = panels.back();
  p.window = Evolution;
  p.branch = b;

  GLUI_Master.set_glutReshapeFunc(evolution_reshape);
  glutDisplayFunc(evolution_display);
  glutMouseFunc(evolution_mouse);
  GLUI_Master.set_glutKeyboardFunc(evolution_keyboard);  // keys over its panel come here too
  suspend_idle_for_build();

  build_panel(p);

  glui_evolution->sync_live();
  GLUI_Master.auto_set_viewport();
  GLUI_Master.sync_live_all();
  resume_idle_after_build();
  report_layout_soon();
}

void close_evolution_window(int win) {
  Evolution_Panel* p = find_panel(win);
  if (!p && !panels.empty()) p = &panels.back();
  if (!p) return;
  const int window = p->window;
  // GLUT deletes the panel with the window: no handle may keep pointing at them.
  if (Evolution == window) drop_handles();
  panels.erase(panels.begin() + (p - panels.data()));
  glutDestroyWindow(window);
}

void show_hour_in_evolution_windows(int h) {
  const Evolution_Panel saved = current_handles();
  const int kept = horario;
  for (const Evolution_Panel& p : panels) {
    if (p.hour && !p.hour->is_editing() && p.hour->get_int_val() != h) p.hour->set_int_val(h);
    use_handles(p);
    horario = h;
    const std::string load = branch_load_text();
    if (p.load_txt && load != p.load_txt->get_name()) p.load_txt->set_name(load.c_str());
    horario = kept;
    post_redisplay(p.window);
  }
  use_handles(saved);
  horario = kept;
}

void refresh_evolution_windows() {
  Evolution_Panel saved = current_handles();
  for (const Evolution_Panel& p : panels) {
    use_handles(p);
    if (p.load_txt) p.load_txt->set_name(branch_load_text().c_str());
    post_redisplay(p.window);
  }
  use_handles(saved);
}

int evolution_window_count() { return (int)panels.size(); }

int evolution_window_branch(int win) {
  const Evolution_Panel* p = find_panel(win);
  return p ? p->branch : -1;
}
