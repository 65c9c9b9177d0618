// The hourly loading chart: grid, mean and maximum curves, titles, cursor with read-out, hover, clicks.
//
// Chart units: 0..140 in x and y; hour h sits at x = shift2 + step2 (h + 1) and a loading of
// p percent at y = shift2 + p (0 % on the grid's bottom line, 100 % on horizontal line 24).
#include "charts/loading_chart.h"

#include <GL/glut.h>

#include <cstdlib>

#include "charts/chart_frame.h"
#include "charts/chart_texts.h"
#include "charts/hover.h"
#include "diagram/number_text.h"
#include "diagram/primitives.h"
#include "model/state.h"
#include "picture/window_capture.h"
#include "runtime/latency_log.h"

static const float CURSOR_RED[4] = {1, 0, 0, 0.1f};  // no blending in charts: shows solid red

std::string mean_loading_text(int h) { return cut_number_text(decimal_of(carregamento_perc[h]), 9, " %"); }
std::string max_loading_text(int h) { return cut_number_text(decimal_of(max_carregamento_perc[h]), 9, " %"); }

void Plot_Axes_Carregamento() {
  glColor3fv(axes_color);
  draw_chart_grid(shift2, shift2, step2, 0, CHART_COLUMNS);  // 25 x 25 cells
  // The cursor needs an hour: with the flag on but no hour selected the title stays.
  if (line == 1 && hour_is_valid(horario)) {
    std::string mean = mean_loading_text(horario), max = max_loading_text(horario);
    info2 = 1;
    Plot_Mouse_Line2(shift2 + step2 * (horario + 1), mean.c_str(), max.c_str());
  } else {
    glColor3fv(title_color);
    OutputString(25, 126, "CARREGAMENTO", GLUT_BITMAP_HELVETICA_18);
  }
  glColor3fv(title_color);
  OutputVerticalString(5, 110, 100.0f / 15.0f, "CARREGAMENTO MW", fonte2);
  OutputString(45, 5, "HORA DO DIA", fonte2);
}

static void curve(const float* percent, int n) {
  glBegin(GL_LINE_STRIP);
  for (int h = 0; h < n; h++) glVertex2f(shift2 + step2 * (h + 1), shift2 + percent[h]);
  glEnd();
}

static void dots(const float* percent, int n) {
  glColor3fv(bkg2);
  glPointSize(2);
  glBegin(GL_POINTS);
  for (int h = 0; h < n; h++) glVertex2f(shift2 + step2 * (h + 1), shift2 + percent[h]);
  glEnd();
  glPointSize(1);
}

void Plot_Graphic_Carregamento() {
  const int n = day_hours();
  // A loading above about 104 % would run through the read-outs and the title above the grid:
  // the curves stop at the grid's edge, each hour whose maximum is beyond it is marked there, and
  // the read-out gives the value.
  const float top = shift2 + CHART_COLUMNS * step2;
  clip_heights(shift2, top);
  glColor3fv(graphic_color);
  curve(carregamento_perc, n);
  glColor3f(1, 0, 0);
  glLineWidth(2);
  curve(max_carregamento_perc, n);
  glLineWidth(1);
  dots(carregamento_perc, n);
  dots(max_carregamento_perc, n);
  end_clip_heights();
  glColor3f(1, 0, 0);  // the maximum's: a mean beyond the scale has its maximum beyond it too
  mark_beyond_top(max_carregamento_perc, n, shift2, step2, shift2, top);
}

void Plot_Mouse_Line2(float x, const char* mean_text, const char* max_text) {
  if (!on_chart_grid(x, shift2, step2)) return;
  glColor4fv(CURSOR_RED);
  glBegin(GL_LINES);
  glVertex2f(x, shift2 + step2 + 100);
  glVertex2f(x, shift2);
  glEnd();
  if (info2 != 0) {
    std::string hour = hour_text(horario);
    OutputString(5, 131, "Horario:", fonte1);
    OutputString(10, 123, hour.c_str(), fonte1);
    OutputString(40, 131, "Carregamento Medio = ", fonte1);
    OutputString(105, 131, mean_text ? mean_text : "", fonte1);
    OutputString(40, 123, "Carregamento Maximo = ", fonte1);
    OutputString(105, 123, max_text ? max_text : "", fonte1);
  }
}

void Plot_Hover_Line2() {
  int x, y;
  if (show_interval == 0 || !hover_pixel(HOVER_LOADING, &x, &y)) return;
  info2 = 0;  // the line alone: the read-out stays with the hour cursor
  Plot_Mouse_Line2(static_cast<float>(pointer_chart_x(x, y)), "", "");
}

void processMouse2(int button, int state, int x, int y) {
  chart_click(button, state, x, y, shift2, step2, LOADING_WORLD);
}

void processMotion2(int x, int y) {
  if (show_interval == 0) {
    hover_off();
    return;
  }
  hover_at(HOVER_LOADING, x, y);  // the demand chart does not follow this pointer
  post_redisplay(SubWindow2);
}

void keyboard2(unsigned char key, int, int) {
  latency_input(key_action(key));
  if (key == 27) std::exit(0);
  if (key == 'p') capture_current_window("loading");
  if (key == 'l') line = line == 1 ? 0 : 1;  // both charts show it at their next redraw
}
