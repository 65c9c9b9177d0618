// The hourly demand chart: grid, curve, titles, hour cursor with read-out, hover line, clicks, keys.
//
// Chart units: 0..1.4 M in x and y (M = demand_scale()); hour h sits at x = shift1 + step1 (h + 1)
// and a demand of v MW at y = shift1 + v.
#include "charts/demand_chart.h"

#include <GL/glut.h>

#include <cmath>
#include <cstdlib>

#include "charts/chart_frame.h"
#include "charts/chart_texts.h"
#include "charts/hover.h"
#include "charts/loading_chart.h"
#include "diagram/number_text.h"
#include "diagram/primitives.h"
#include "model/state.h"
#include "picture/window_capture.h"
#include "runtime/latency_log.h"

static const float CURSOR_RED[4] = {1, 0, 0, 0.1f};  // no blending in charts: shows solid red

float demand_scale() {
  float m = max_demanda_L;
  return std::isfinite(m) && m > 0 ? m : 1.0f;
}

std::string demand_value_text(int h) { return cut_number_text(decimal_of(demanda_L[h]), 9, " MW"); }

static float at(double fraction) { return static_cast<float>(fraction * demand_scale()); }

void Plot_Axes_L() {
  const float M = demand_scale();
  glColor3fv(axes_color);
  draw_chart_grid(shift1, shift1, step1, 0, CHART_COLUMNS);  // 25 x 25 cells
  // The cursor needs an hour: with the flag on but no hour selected the title stays.
  if (line == 1 && hour_is_valid(horario)) {
    std::string value = demand_value_text(horario);
    info1 = 1;
    Plot_Mouse_Line1(shift1 + step1 * (horario + 1), value.c_str());
  } else {
    glColor3fv(title_color);
    OutputString(at(0.46), at(1.26), "DEMANDA", GLUT_BITMAP_HELVETICA_18);
  }
  glColor3fv(title_color);
  OutputVerticalString(at(0.05), M, M / 15.0f, "DEMANDA MW", fonte2);
  OutputString(at(0.45), at(0.05), "HORA DO DIA", fonte2);
}

void Plot_Graphic_L() {
  const int n = day_hours();
  glColor3fv(graphic_color);
  glBegin(GL_LINE_STRIP);
  for (int h = 0; h < n; h++) glVertex2f(shift1 + step1 * (h + 1), shift1 + demanda_L[h]);
  glEnd();
  glColor3fv(bkg2);
  glPointSize(2);
  glBegin(GL_POINTS);
  for (int h = 0; h < n; h++) glVertex2f(shift1 + step1 * (h + 1), shift1 + demanda_L[h]);
  glEnd();
  glPointSize(1);
}

void Plot_Mouse_Line1(float x, const char* value_text) {
  const float M = demand_scale();
  if (!on_chart_grid(x, shift1, step1)) return;
  glColor4fv(CURSOR_RED);
  glBegin(GL_LINES);
  glVertex2f(x, shift1 + step1 + M);
  glVertex2f(x, shift1);
  glEnd();
  if (info1 != 0) {
    std::string hour = hour_text(horario);
    OutputString(at(0.67), at(1.31), "Demanda = ", fonte1);
    OutputString(at(0.95), at(1.31), value_text ? value_text : "", fonte1);
    OutputString(at(0.67), at(1.23), "Horario = ", fonte1);
    OutputString(at(0.95), at(1.23), hour.c_str(), fonte1);
  }
}

void Plot_Hover_Line1() {
  int x, y;
  if (show_interval == 0 || !hover_pixel(HOVER_DEMAND, &x, &y)) return;
  info1 = 0;  // the line alone: the read-out stays with the hour cursor
  Plot_Mouse_Line1(static_cast<float>(pointer_chart_x(x, y)), "");
}

void processMouse1(int button, int state, int x, int y) {
  chart_click(button, state, x, y, shift1, step1, 1.4 * demand_scale());
}

void processMotion1(int x, int y) {
  if (show_interval == 0) {
    hover_off();
    return;
  }
  // Both charts draw the line at this pixel at every redraw until the pointer moves or leaves;
  // the loading chart has the same size, so the line stands at the same hour position there.
  hover_at(HOVER_DEMAND, x, y);
  post_redisplay(SubWindow1);
  post_redisplay(SubWindow2);
}

void keyboard1(unsigned char key, int, int) {
  latency_input(key_action(key));
  if (key == 27) std::exit(0);
  if (key == 'p') capture_current_window("demand");
  if (key == 'l') line = line == 1 ? 0 : 1;
  post_redisplay(SubWindow1);
}
