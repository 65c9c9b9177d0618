// The detail window: a left click in the overview opens it on the clicked point at zoom 2.
#include "ui/detail_window.h"

#include <GL/freeglut.h>

#include "diagram/pointer.h"
#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "runtime/latency_log.h"
#include "shell/callbacks.h"
#include "ui/commands.h"
#include "ui/detail_close.h"
#include "ui/idle.h"
#include "ui/keyboard.h"
#include "ui/layout_report.h"
#include "ui/picking.h"
#include "ui/sync_controls.h"
#include "ui/view.h"

namespace {

constexpr int kDetailX = 100;
constexpr int kDetailY = 100;
constexpr int kInfoPanelHeight = 230;
constexpr float kOpenZoom = 2.0f;

void add_columns(GLUI_Panel* p, int n) {
  for (int k = 0; k < n; ++k) glui_detail->add_column_to_panel(p, 0);
}

void build_panel(float wx, float wy) {
  glui_detail = GLUI_Master.create_glui_subwindow(DetailWindow, GLUI_SUBWINDOW_BOTTOM);
  glui_detail->set_main_gfx_window(DetailWindow);

  GLUI_Panel* outer = glui_detail->add_panel("", GLUI_PANEL_NONE);
  detail_panel = glui_detail->add_panel_to_panel(outer, "", GLUI_PANEL_EMBOSSED);
  detail_panel->set_h(kInfoPanelHeight);
  checkbox = glui_detail->add_checkbox_to_panel(detail_panel, "Show Info", &info, CB_SHOW_INFO,
                                                control_cb);
  add_columns(outer, 5);

  detail_translation = glui_detail->add_translation_to_panel(
      outer, "Navigation", GLUI_TRANSLATION_XY, center, CB_NAVIGATION, control_cb);
  detail_translation->set_x(wx);  // writes the clicked point back into center
  detail_translation->set_y(wy);
  add_columns(outer, 1);

  GLUI_Panel* zoom_panel = glui_detail->add_panel_to_panel(outer, "", GLUI_PANEL_EMBOSSED);
  zoom = glui_detail->add_spinner_to_panel(zoom_panel, "Zoom:", GLUI_SPINNER_FLOAT, &zf, CB_ZOOM,
                                           control_cb);
  zoom->set_float_limits(zf_min, zoom_limit(), GLUI_LIMIT_CLAMP);
  zoom->set_float_val(zf);
  glui_detail->add_column_to_panel(zoom_panel, 1);
  detail_circuit_list = glui_detail->add_listbox_to_panel(zoom_panel, "Voltage Level:",
                                                          &current_circuit, CB_VOLTAGE_LEVEL,
                                                          control_cb);
  add_voltage_levels(detail_circuit_list);
  add_columns(outer, 3);

  sim_panel_detail = glui_detail->add_panel_to_panel(outer, "", GLUI_PANEL_EMBOSSED);
  simula_detail =
      glui_detail->add_button_to_panel(sim_panel_detail, "Simulate", CB_SIMULATION, control_cb);
  add_columns(outer, 4);

  for (int k = 0; k < 3; ++k) glui_detail->add_statictext_to_panel(outer, "");
  glui_detail->add_button_to_panel(outer, "Close", CB_CLOSE_DETAIL, control_cb);
}

// Closed by the window manager: GLUT has destroyed it with its panel. As after "Close", the
// next opening starts afresh (and builds the window again). Only state changes here: GLUT also
// destroys windows while it shuts down, when the other windows may be gone already.
void detail_window_closed() {
  glui_detail = nullptr;
  detail_panel = sim_panel_detail = nullptr;
  checkbox = nullptr;
  detail_translation = nullptr;
  zoom = nullptr;
  detail_circuit_list = nullptr;
  simula_detail = nullptr;
  DetailWindow = 0;
  detail_state = 0;
  detail_shown = 0;
  reset_detail_view();
  line = 1;
}

void build_detail_window(float wx, float wy) {
  zf = kOpenZoom * zf;
  detail_state = 1;
  glutInitWindowSize(windW, windH);
  glutInitWindowPosition(kDetailX, kDetailY);
  DetailWindow = glutCreateWindow(detail_title);
  init();  // clear colour, chart mapping, center at the diagram's middle (replaced below)

  GLUI_Master.set_glutReshapeFunc(reshape);
  GLUI_Master.set_glutKeyboardFunc(keyboard);
  GLUI_Master.set_glutSpecialFunc(SpecialKey);
  GLUI_Master.set_glutMouseFunc(processMouse);
  glutMotionFunc(detail_motion);
  GLUI_Master.set_glutCloseFunc(detail_window_closed);
  glutDisplayFunc(display);
  suspend_idle_for_build();

  build_panel(wx, wy);

  GLUI_Master.auto_set_viewport();
  GLUI_Master.sync_live_all();
  sync_controls();
  resume_idle_after_build();
  report_layout_soon();
}

}  // namespace

void processMouse3(int button, int state, int x, int y) {
  if (SubWindow3 == 0) return;
  glutSetWindow(SubWindow3);
  double wx = 0, wy = 0;
  pointer_position(x, y, &wx, &wy);  // a singular view leaves the origin

  if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
  latency_input("click");
  show_detail_window((float)wx, (float)wy);
}

void show_detail_window(float wx, float wy) {
  detail_shown = 1;
  center[0] = wx;
  center[1] = wy;
  principal = 0;

  if (detail_state != 0) {
    zf = kOpenZoom;
    if (glui_detail) glui_detail->show();
    glutSetWindow(DetailWindow);
    glutShowWindow();
  } else {
    build_detail_window(wx, wy);
  }

  latency_await(DetailWindow);
  // The controls show the zoom and centre the view now has, so their next step starts there.
  sync_controls();
  glutSetWindow(DetailWindow);
  reproject_detail_view();
}
