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

void set_chart_projection(int w, int h, double top) {
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, top, 0, top);
  glMatrixMode(GL_MODELVIEW);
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
  if (q > 23) return 23;
  return static_cast<int>(q);  // truncation toward zero
}

bool hour_is_valid(int h) { return h >= 0 && h < HOURS; }

int hours_plotted() {
  if (timeframe < 0) return 0;
  return timeframe > HOURS ? HOURS : timeframe;
}

void post_redisplay(int window) {
  if (window > 0) glutPostWindowRedisplay(window);
}

void post_main_views_redisplay() {
  post_redisplay(SubWindow1);
  post_redisplay(SubWindow2);
  post_redisplay(SubWindow3);
  post_redisplay(MainWindow);
}
