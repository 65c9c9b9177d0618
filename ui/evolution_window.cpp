// "Branch Load Evolution" windows: one per picked branch, each with its own branch and panel.
// Picking a branch whose window is open shows and raises that window; "Close" destroys it.
// Every callback finds the window it is for in the list of panels and hands that panel to the
// chart; nothing global is pointed at a window.
#include "ui/evolution_window.h"

#include <GL/freeglut.h>

#include <string>

#include "charts/chart_frame.h"
#include "charts/evolution_chart.h"
#include "glui/glui.h"
#include "model/bus_numbers.h"
#include "model/state.h"
#include "runtime/latency_log.h"
#include "shell/callbacks.h"
#include "ui/control_ids.h"
#include "ui/evolution_panels.h"
#include "ui/idle.h"
#include "ui/layout_report.h"
#include "ui/sync_controls.h"
#include "ui/window_picture.h"

namespace {

constexpr int kEvolutionX = 800;
constexpr int kEvolutionY = 130;
// Room for the "LOAD: ... MW" line at least (seven significant digits, or exponent form).
constexpr int kLoadTextWidth = 150;

// The widest LOAD line this network can show: a flow in exponent form and, in the N-1 view, the
// outage with as many digits as the highest branch index has ("none" when that is shorter).
// Room for it is kept, so the "Hour" spinner beside it stays put as the hour and the view change.
std::string widest_load_text() {
  const std::string highest = std::to_string(branch_num > 0 ? branch_num - 1 : 0);
  const std::string outage = highest.size() > 4 ? std::string(highest.size(), '8') : "none";
  return "LOAD: 8.888888e+08 MW, out " + outage;
}

void build_panel(Evolution_Panel& p) {
  const int b = p.branch;
  GLUI* g = GLUI_Master.create_glui_subwindow(p.window, GLUI_SUBWINDOW_BOTTOM);
  g->set_main_gfx_window(p.window);
  p.glui = g;

  GLUI_Panel* outer = g->add_panel("", GLUI_PANEL_NONE);
  std::string name = "BRANCH: " + std::to_string(b);  // whole, however many branches
  g->add_statictext_to_panel(outer, name.c_str());
  std::string ends = "From " + bus_number_text(branch[b].tap_bus - 1) + " to " + bus_number_text(branch[b].z_bus - 1);
  g->add_statictext_to_panel(outer, ends.c_str());
  g->add_separator_to_panel(outer);
  p.load_txt = g->add_statictext_to_panel(outer, "LOAD:");
  const int load_w = g->text_width(widest_load_text().c_str());
  p.load_txt->set_w(load_w > kLoadTextWidth ? load_w : kLoadTextWidth);
  g->add_column_to_panel(outer, 1);

  const int kept = horario;
  p.hour = g->add_spinner_to_panel(outer, "Hour", GLUI_SPINNER_INT, &horario, CB_HOUR,
                                   evolution_control);
  p.hour->set_int_limits(0, 23, GLUI_LIMIT_CLAMP);  // no hour selected -> hour 0 shown
  horario = kept;

  g->add_statictext_to_panel(outer, "");
  g->add_button_to_panel(outer, "Close", CB_CLOSE_EVOLUTION, evolution_control);
}

// Closed by the window manager (or by "Close"): GLUT has destroyed the window with its panel.
void evolution_closed() {
  auto& panels = evolution_panels();
  if (Evolution_Panel* p = find_evolution_panel(glutGetWindow()))
    panels.erase(panels.begin() + (p - panels.data()));
}

// Moves panel p to the end of the list: the newest window.
void make_newest(Evolution_Panel& p) {
  auto& panels = evolution_panels();
  Evolution_Panel again = p;
  panels.erase(panels.begin() + (&p - panels.data()));
  panels.push_back(again);
}

}  // namespace

void evolution_display() {
  if (const Evolution_Panel* p = find_evolution_panel(glutGetWindow())) display4(p->branch);
}

void evolution_reshape(int w, int h) {
  if (const Evolution_Panel* p = find_evolution_panel(glutGetWindow()))
    reshape_ev(w, h, p->branch, p->glui ? p->glui->height : 0);
}

void evolution_mouse(int button, int state, int x, int y) {
  const Evolution_Panel* p = find_evolution_panel(glutGetWindow());
  if (!p) return;
  if (state == GLUT_DOWN) latency_input("click");
  evolution_click(*p, button, state, x, y);
  sync_controls();  // the main strip and the other evolution windows follow
}

// "p" saves the window with its panel; the file is named after the window's own branch.
void evolution_keyboard(unsigned char key, int, int) {
  const Evolution_Panel* p = find_evolution_panel(glutGetWindow());
  if (!p || key != 'p') return;
  save_window_picture("evolution-" + std::to_string(p->branch));
}

void evolution_control(int id) {
  // The panel's main window is current while its controls call back.
  if (id == CB_CLOSE_EVOLUTION) {
    close_evolution_window(glutGetWindow());
    if (DetailWindow != 0) glutSetWindow(DetailWindow);
  } else if (id == CB_HOUR) {
    line = 1;
    post_main_views_redisplay();
  }
  sync_controls();
}

void open_evolution_window(int b) {
  if (b < 0 || b >= branch_num) return;
  // The chart opens on an hour: with none selected (right after "Stop!"), hour 0.
  if (!hour_selected()) horario = 0;
  if (Evolution_Panel* open = find_evolution_branch(b)) {
    // Shown and raised, on the hour now current.
    make_newest(*open);
    glutSetWindow(evolution_panels().back().window);
    glutShowWindow();
    glutPopWindow();
    glutPostRedisplay();
    sync_controls();
    return;
  }
  // The layout's arithmetic: double constants, extended-precision products, truncated.
  int w = layout_px((long double)0.3 * windW + 25);
  int h = layout_px((long double)0.7 * windH / 2 + 90);
  glutInitWindowSize(w, h);
  glutInitWindowPosition(kEvolutionX, kEvolutionY);
  Evolution_Panel p;
  p.window = glutCreateWindow("Branch Load Evolution");
  p.branch = b;
  glClearColor(bkg1[0], bkg1[1], bkg1[2], bkg1[3]);

  GLUI_Master.set_glutReshapeFunc(evolution_reshape);
  glutDisplayFunc(evolution_display);
  glutMouseFunc(evolution_mouse);
  GLUI_Master.set_glutCloseFunc(evolution_closed);
  GLUI_Master.set_glutKeyboardFunc(evolution_keyboard);  // keys over its panel come here too
  suspend_idle_for_build();

  build_panel(p);
  // A network of many branches needs a wider panel than the default window: the window grows.
  const int need = p.glui->content_width();
  if (need > w) {
    glutSetWindow(p.window);
    glutReshapeWindow(need, h);
  }
  evolution_panels().push_back(p);
  latency_await(p.window);

  sync_controls();
  GLUI_Master.auto_set_viewport();
  resume_idle_after_build();
  report_layout_soon();
}

void close_evolution_window(int win) {
  auto& panels = evolution_panels();
  Evolution_Panel* p = find_evolution_panel(win);
  if (!p && !panels.empty()) p = &panels.back();
  if (!p) return;
  const int window = p->window;
  // GLUT deletes the panel with the window: the list no longer names it.
  panels.erase(panels.begin() + (p - panels.data()));
  glutDestroyWindow(window);
}
