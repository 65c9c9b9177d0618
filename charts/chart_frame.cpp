// Chart size and projection, the pointer-to-hour rule, the hour checks and redisplays.
#include "charts/chart_frame.h"

#include <GL/glut.h>
#include <GL/glu.h>

#include <cmath>

#include "diagram/pointer.h"
#include "model/state.h"

int layout_px(long double v) { return static_cast<int>(v); }

// Decimal constants are doubles; products stay in extended precision until truncated.
static long double ld(double constant) { return static_cast<long double>(constant); }

int chart_window_w() { return layout_px(ld(0.3) * windW - ld(1.5) * border); }
int chart_window_h() { return layout_px(ld(0.35) * windH - ld(1.5) * border); }

void set_projection(int w, int h, double left, double right, double bottom, double top) {
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(left, right, bottom, top);
  glMatrixMode(GL_MODELVIEW);
}

void set_chart_projection(int w, int h, double top) { set_projection(w, h, 0, top, 0, top); }

void draw_chart_grid(float x0, float y0, float step, int first_row, int last_row) {
  const float bottom = y0 + first_row * step, top = y0 + last_row * step;
  for (int k = 0; k <= CHART_COLUMNS; k++) {
    glBegin(GL_LINES);
    glVertex2f(x0 + k * step, bottom);
    glVertex2f(x0 + k * step, top);
    glEnd();
  }
  for (int k = first_row; k <= last_row; k++) {
    glBegin(GL_LINES);
    glVertex2f(x0, y0 + k * step);
    glVertex2f(x0 + CHART_COLUMNS * step, y0 + k * step);
    glEnd();
  }
}

bool on_chart_grid(float x, float shift, float step) {
  return x >= shift && x < shift + CHART_COLUMNS * step;  // false for NaN
}

void mark_beyond_top(const float* v, int n, float shift, float step, float y0, float top) {
  constexpr float kSidePx = 7;  // the triangle's width and height on the screen
  GLint vp[4];
  GLdouble pr[16];
  glGetIntegerv(GL_VIEWPORT, vp);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  if (vp[2] <= 0 || vp[3] <= 0 || pr[0] == 0 || pr[5] == 0) return;
  const float ux = static_cast<float>(2 / pr[0] / vp[2]) * kSidePx;  // chart units of kSidePx
  const float uy = static_cast<float>(2 / pr[5] / vp[3]) * kSidePx;
  glBegin(GL_TRIANGLES);
  for (int h = 0; h < n; h++) {
    if (!(y0 + v[h] > top)) continue;
    const float x = shift + step * (h + 1);
    glVertex2f(x - ux / 2, top - uy);
    glVertex2f(x + ux / 2, top - uy);
    glVertex2f(x, top);
  }
  glEnd();
}

void clip_heights(double bottom, double top) {
  const GLdouble above_bottom[4] = {0, 1, 0, -bottom};  // y - bottom >= 0
  const GLdouble below_top[4] = {0, -1, 0, top};        // top - y >= 0
  glClipPlane(GL_CLIP_PLANE0, above_bottom);
  glClipPlane(GL_CLIP_PLANE1, below_top);
  glEnable(GL_CLIP_PLANE0);
  glEnable(GL_CLIP_PLANE1);
}

void end_clip_heights() {
  glDisable(GL_CLIP_PLANE0);
  glDisable(GL_CLIP_PLANE1);
}

double pointer_chart_x(int x, int y) {
  double X = 0, Y = 0;
  if (!pointer_position(x, y, &X, &Y))
    return NAN;  // a singular projection: no chart point, hour_at gives 0
  return X;
}

// A pointer within a ten-thousandth of an hour of an hour's point is on it: both charts then
// agree on pixel columns that fall exactly on a point, whatever the float rounding of their
// layout values.
static const double ON_POINT = 1e-4;

int hour_at(double chart_x, float shift, float step) {
  if (!(step > 0) || !std::isfinite(chart_x)) return 0;
  double q = (chart_x - shift - step) / step + ON_POINT;
  if (q < 0) return 0;
  if (q > HOURS - 1) return HOURS - 1;
  return static_cast<int>(q);  // truncation toward zero
}

void chart_click(int button, int state, int x, int y, float shift, float step, double top) {
  principal = 1;
  double X = pointer_chart_x(x, y);
  if (state != GLUT_DOWN || show_interval == 0) return;
  if (button == GLUT_LEFT_BUTTON) {
    line = 1;
    horario = hour_at(X, shift, step);
  } else {
    line = 0;
  }
  set_chart_projection(chart_window_w(), chart_window_h(), top);
  post_main_views_redisplay();
}

void post_redisplay(int window) {
  if (window > 0) glutPostWindowRedisplay(window);
}

void post_hour_views_redisplay() {
  post_redisplay(SubWindow1);
  post_redisplay(SubWindow2);
  post_redisplay(SubWindow3);
  if (detail_shown) post_redisplay(DetailWindow);
}

void post_main_views_redisplay() {
  post_hour_views_redisplay();
  post_redisplay(MainWindow);
}
