// Small helpers shared by the commands, the keys and the mouse handlers.
#include "ui/view.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

#include "charts/chart_frame.h"
#include "diagram/picture_cache.h"
#include "glui/glui.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "shell/callbacks.h"
#include "shell/window_layout.h"
#include "ui/evolution_panels.h"

void post_current_redisplay() {
  if (glutGetWindow() != 0) glutPostRedisplay();
}

void request_redraw() {
  invalidate_diagrams();
  post_main_views_redisplay();
  post_evolution_redisplays();
}

void reproject_detail_view() {
  if (DetailWindow == 0) return;
  const int previous = glutGetWindow();
  if (previous != DetailWindow) glutSetWindow(DetailWindow);
  reshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
  glutPostRedisplay();
  if (previous != 0 && previous != DetailWindow) glutSetWindow(previous);
}

void reset_overview_projection() {
  if (SubWindow3 == 0) return;
  glutSetWindow(SubWindow3);
  reshape3(overview_full_w(), overview_full_h());  // 623 x 440 by default
}

void center_on_diagram_middle() {
  center[0] = max_coord[0] * 0.5f;
  center[1] = max_coord[1] * 0.5f;
}

namespace {

constexpr float kReadableBarPx = 80;  // a found bus's bar is about this long on the screen
constexpr float kDotZoom = 4;         // the zoom for a bus drawn as a dot
constexpr float kFrameShare = 0.65f;  // a framed box fills this much of the view

float within_zoom_bounds(float z) { return std::min(zoom_limit(), std::max(zf_min, z)); }

}  // namespace

float readable_zoom(const float bar[4]) {
  const float length = std::max(std::fabs(bar[2] - bar[0]), std::fabs(bar[3] - bar[1]));
  const double fit = detail_fit_scale(windW, windH);  // pixels per unit at zoom 1
  const float z = length > 0 && fit > 0 ? static_cast<float>(kReadableBarPx / (length * fit)) : kDotZoom;
  return within_zoom_bounds(std::isfinite(z) ? z : kDotZoom);
}

float zoom_to_frame(float w, float h) {
  // At zoom 1 the whole diagram fits the view: a box needs the diagram's share of it.
  const float across = std::max(w / std::max(max_coord[0], 1.0f), h / std::max(max_coord[1], 1.0f));
  if (!(across > 0) || !std::isfinite(across)) return zoom_limit();
  return within_zoom_bounds(kFrameShare / across);
}

void show_level(int level) {
  if (level > current_circuit) current_circuit = level;
}

void add_voltage_levels(GLUI_Listbox* list) {
  list->add_item(1, "138 KV");
  list->add_item(2, " 69 KV");
  list->add_item(3, " 11 KV");
}
