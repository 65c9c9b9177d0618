// Window initialisation, and the display and reshape callbacks of every window.
//
// Sections: init, display callbacks, reshape callbacks.
#include "shell/callbacks.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include <algorithm>
#include <string>

#include "charts/chart_frame.h"
#include "charts/demand_chart.h"
#include "charts/evolution_chart.h"
#include "charts/loading_chart.h"
#include "diagram/branch_box.h"
#include "diagram/detail.h"
#include "diagram/frame.h"
#include "diagram/loading_view.h"
#include "diagram/look.h"
#include "diagram/overview.h"
#include "diagram/primitives.h"
#include "diagram/symbols.h"
#include "glui/glui.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "picture/window_capture.h"

// ---- init ----------------------------------------------------------------------------------------

void init1() {
  glClearColor(bkg2[0], bkg2[1], bkg2[2], bkg2[3]);
  principal = 1;
}

void init() {
  glClearColor(bkg1[0], bkg1[1], bkg1[2], bkg1[3]);
  const float M = demand_scale();
  step1 = M / timeframe;
  shift1 = static_cast<float>(0.15 * M);
  step2 = 100.0f / timeframe;
  shift2 = 15.0f;
  center[0] = static_cast<float>(0.5 * max_coord[0]);
  center[1] = static_cast<float>(0.5 * max_coord[1]);
}

// ---- display callbacks ---------------------------------------------------------------------------

static void make_current(int window) {
  if (window > 0) glutSetWindow(window);
}

void display0() {
  make_current(MainWindow);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(bkg2[0], bkg2[1], bkg2[2], bkg2[3]);
  principal = 1;
  present_window();
}

void display1() {
  make_current(SubWindow1);
  glClear(GL_COLOR_BUFFER_BIT);
  Plot_Axes_L();
  Plot_Graphic_L();
  Plot_Hover_Line1();
  present_window();
}

void display2() {
  make_current(SubWindow2);
  glClear(GL_COLOR_BUFFER_BIT);
  Plot_Axes_Carregamento();
  Plot_Graphic_Carregamento();
  Plot_Hover_Line2();
  present_window();
}

void display3() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  Plot_Main();
  present_window();
}

void display4(int b) {
  glClear(GL_COLOR_BUFFER_BIT);
  Plot_Axes_Evolution(b);
  Plot_Graphic_Evolution(b);
  present_window();
}

// What the detail view shows, in diagram units; Plot_Detail reads it through detail_visible_coords.
static float detail_visible[4];

namespace {

constexpr float kMarkPadPx = 8;  // the found bus's frame stands this far off its bar
const float kMarkColor[3] = {1, 0, 0};

// A frame round the found bus, in diagram units padded by whole pixels.
void draw_bus_mark() {
  if (marked_bus < 0 || marked_bus >= bus_num) return;
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  const float units_per_px = vp[2] > 0 ? (detail_visible[2] - detail_visible[0]) / vp[2] : 0;
  // Off the bar as drawn: it is look::bar_width_px * zf * symbol_scale pixels thick in the detail view.
  const float pad = (kMarkPadPx + 0.5f * look::bar_width_px * zf * symbol_scale) * units_per_px;
  const float* b = Gbus[marked_bus].bar;
  // With the bus numbers on, the frame takes in the number too, instead of crossing it.
  float left = std::min(b[0], b[2]);
  if (info) left = std::min(left, detail_number_left(marked_bus));
  glColor3fv(kMarkColor);
  glLineWidth(2);
  glBegin(GL_LINE_LOOP);
  glVertex2f(left - pad, std::min(b[1], b[3]) - pad);
  glVertex2f(std::max(b[0], b[2]) + pad, std::min(b[1], b[3]) - pad);
  glVertex2f(std::max(b[0], b[2]) + pad, std::max(b[1], b[3]) + pad);
  glVertex2f(left - pad, std::max(b[1], b[3]) + pad);
  glEnd();
  glLineWidth(1);
}

// A frame round the branch shown from the "Worst branches" list: its line and end bars.
void draw_branch_mark() {
  float box[4];
  if (marked_branch < 0 || !branch_box(marked_branch, box)) return;
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  const float units_per_px = vp[2] > 0 ? (detail_visible[2] - detail_visible[0]) / vp[2] : 0;
  const float pad = (kMarkPadPx + 0.5f * look::bar_width_px * zf * symbol_scale) * units_per_px;
  glColor3fv(kMarkColor);
  glLineWidth(2);
  glBegin(GL_LINE_LOOP);
  glVertex2f(box[0] - pad, box[1] - pad);
  glVertex2f(box[2] + pad, box[1] - pad);
  glVertex2f(box[2] + pad, box[3] + pad);
  glVertex2f(box[0] - pad, box[3] + pad);
  glEnd();
  glLineWidth(1);
}

// The find field, or its last answer, in the top left corner, in window pixels.
void draw_find_field() {
  std::string text;
  if (find_open)
    text = std::string("Find bus (number or name): ") + find_text + "_";
  else if (find_message[0])
    text = find_message;
  if (text.empty()) return;
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, vp[2], 0, vp[3]);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Below the legend, which holds the same corner.
  const float legend = static_cast<float>(legend_height_px(Legend_Window::detail));
  const float w = 8.0f * text.size() + 12, h = 22, top = vp[3] - 6.0f - legend;
  glColor3f(1, 1, 0.85f);
  glRectf(6, top - h, 6 + w, top);
  glColor3f(0, 0, 0);
  glBegin(GL_LINE_LOOP);
  glVertex2f(6.5f, top - h + 0.5f);
  glVertex2f(6 + w - 0.5f, top - h + 0.5f);
  glVertex2f(6 + w - 0.5f, top - 0.5f);
  glVertex2f(6.5f, top - 0.5f);
  glEnd();
  OutputString(12, top - 16, text.c_str(), GLUT_BITMAP_8_BY_13);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}

}  // namespace

void display() {
  // A window being hidden still gets the redraw posted with its hiding: a whole view for nothing.
  if (!detail_shown) return;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  GetVisibleArea(detail_visible);
  detail_visible_coords = detail_visible;
  cover_window_bottom(detail_panel_height());  // labels stand where the panel leaves them seen
  Plot_Detail();
  cover_window_bottom(0);
  draw_bus_mark();
  draw_branch_mark();
  draw_find_field();
  present_window();
}

// ---- reshape callbacks ---------------------------------------------------------------------------

void reshape_main(int, int) { GLUI_Master.auto_set_viewport(); }

int detail_panel_height() { return DetailWindow != 0 ? GLUI_Master.panels_height(DetailWindow) : 0; }

double detail_fit_scale(int w, int h) {
  const double panel = std::min(detail_panel_height(), h - 1);
  const double free_w = std::max(w, 1), free_h = std::max(h - panel, 1.0);
  return std::min(free_w / std::max(max_coord[0], 1e-6f), free_h / std::max(max_coord[1], 1e-6f));
}

void detail_view_extent(int w, int h, double extent[4]) {
  // The zoom is kept within its bounds by the controls; a zero or negative one would give an
  // empty or mirrored view, so the whole diagram is shown instead.
  const double z = zf > 0 ? zf : 1.0;
  const double panel = std::min(detail_panel_height(), h - 1);
  const double free_w = std::max(w, 1), free_h = std::max(h - panel, 1.0);
  const double scale = z * detail_fit_scale(w, h);
  // center lies in the middle of the part above the panel; the view runs on behind the panel.
  extent[0] = center[0] - free_w / 2 / scale;
  extent[1] = center[0] + free_w / 2 / scale;
  extent[2] = center[1] - (panel + free_h / 2) / scale;
  extent[3] = center[1] + free_h / 2 / scale;
}

void reshape(int w, int h) {
  double e[4];
  detail_view_extent(w, h, e);
  set_projection(w, h, e[0], e[1], e[2], e[3]);
}

void reshape1(int w, int h) { set_chart_projection(w, h, 1.4 * demand_scale()); }

void reshape2(int w, int h) { set_chart_projection(w, h, LOADING_WORLD); }

// The whole network, under a strip at the top that the N-1 legend takes when it shows.
void reshape3(int w, int h) {
  const int below_legend = h - look::legend_strip_px;
  const double top = below_legend > 0 ? max_coord[1] * h / below_legend : max_coord[1];
  set_projection(w, h, 0, max_coord[0], 0, top);
}

void reshape_ev(int w, int h, int b, int panel_h) {
  // The chart takes the part of the window above its panel.
  const int free_h = std::max(1, h - std::max(0, panel_h));
  set_chart_projection(w, free_h, 1.4 * evolution_scale(b));
  glViewport(0, h - free_h, w, free_h);
}
