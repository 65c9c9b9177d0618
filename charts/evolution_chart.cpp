// The branch load evolution chart: grid, flow curve with overload dots, cursor, and clicks.
//
// Chart units: 0..1.4 C in x and y (C = evolution_scale(b)); hour h sits at
// x = shift_ev + step_ev (h + 1) and a flow of f MW at y = shift_ev2 + f.
#include "charts/evolution_chart.h"

#include <GL/glut.h>

#include <cmath>

#include "charts/chart_frame.h"
#include "charts/evolution_n1.h"
#include "diagram/number_text.h"
#include "diagram/primitives.h"
#include "glui/glui.h"
#include "model/capacities.h"
#include "model/state.h"

static const int GRID_FIRST_ROW = 0, GRID_LAST_ROW = 24;  // flows from 0 up to C
static const float CURSOR_RED[4] = {1, 0, 0, 0.1f};  // no blending here: shows solid red

static bool is_branch(int b) { return b >= 0 && b < branch_rows(); }

float evolution_scale(int b) {
  if (!is_branch(b)) return 1.0f;
  float c = branch_dsp[b].capacity;
  if (std::isfinite(c) && c > 0) return c;
  float largest = 0;
  for (int h = 0; h < HOURS; h++)
    if (std::isfinite(branch_dsp[b].flow[h]) && branch_dsp[b].flow[h] > largest)
      largest = branch_dsp[b].flow[h];
  return largest > 0 ? largest : 1.0f;
}

// The layout globals, recomputed from the scale on every use; the grid's zero line is 1.45
// times the left margin.
static float set_layout(int b) {
  const float C = evolution_scale(b);
  step_ev = C / timeframe;
  shift_ev = static_cast<float>(0.18 * C);
  shift_ev2 = static_cast<float>(1.45 * shift_ev);
  return C;
}

static float at(float C, double fraction) { return static_cast<float>(fraction * C); }

// True when the line was drawn: x lies on the grid.
static bool cursor_line(int b, float x) {
  const float C = evolution_scale(b);
  step_ev = C / timeframe;
  shift_ev = static_cast<float>(0.18 * C);
  shift_ev2 = shift_ev;
  if (!on_chart_grid(x, shift_ev, step_ev)) return false;
  glColor4fv(CURSOR_RED);
  glBegin(GL_LINES);
  glVertex2f(x, shift_ev2 + step_ev + 100);
  glVertex2f(x, shift_ev2);
  glEnd();
  return true;
}

std::string capacity_note(int b) {
  if (!is_branch(b)) return "";
  if (!has_capacity(b)) return "no capacity";
  if (!capacity_estimated(b)) return "";
  return "100 % = " + gcvt_text(branch_dsp[b].capacity, 7) + " MW, estimated";
}

// The note just inside the grid's top left corner (the capacity's line), a few pixels in.
static void draw_capacity_note(int b, float grid_top) {
  const std::string note = capacity_note(b);
  if (note.empty()) return;
  GLint vp[4];
  GLdouble pr[16];
  glGetIntegerv(GL_VIEWPORT, vp);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  if (vp[2] <= 0 || vp[3] <= 0 || pr[0] == 0 || pr[5] == 0) return;
  const float ux = static_cast<float>(2 / pr[0] / vp[2]), uy = static_cast<float>(2 / pr[5] / vp[3]);  // per pixel
  glColor3fv(title_color);
  OutputString(shift_ev + 4 * ux, grid_top - 12 * uy, note.c_str(), fonte1);
}

void Plot_Axes_Evolution(int b) {
  const float C = set_layout(b);
  glColor3fv(axes_color);
  draw_chart_grid(shift_ev, shift_ev2, step_ev, GRID_FIRST_ROW, GRID_LAST_ROW);
  if (line == 1 && hour_is_valid(horario)) cursor_line(b, shift_ev + step_ev * (horario + 1));
  set_layout(b);  // the cursor moved the zero line down to the margin
  glColor3fv(title_color);
  OutputString(at(C, 0.44), at(C, 1.31), "BRANCH LOAD", GLUT_BITMAP_HELVETICA_18);
  OutputVerticalString(at(C, 0.05), C, C / 15.0f, "LOAD MW", fonte2);
  OutputString(at(C, 0.65), at(C, 0.15), "HOUR", fonte2);  // under the grid
  draw_capacity_note(b, shift_ev2 + GRID_LAST_ROW * step_ev);
}

void Plot_Graphic_Evolution(int b) {
  const float C = set_layout(b);
  if (!is_branch(b)) return;  // no branch picked: the empty grid only
  const int n = day_hours();
  const float* flow = branch_dsp[b].flow;
  // Curves keep to the grid; a value above it is marked on its top edge.
  const float grid_bottom = shift_ev2 + GRID_FIRST_ROW * step_ev;
  const float grid_top = shift_ev2 + GRID_LAST_ROW * step_ev;
  clip_heights(grid_bottom, grid_top);
  glColor3fv(graphic_color);
  glBegin(GL_LINE_STRIP);
  for (int h = 0; h < n; h++) glVertex2f(shift_ev + step_ev * (h + 1), shift_ev2 + flow[h]);
  glEnd();
  // A branch without capacity has no loading (its percent is 0), so no dot of it is red.
  const bool rated = branch_dsp[b].capacity > 0;
  const float threshold = carregamento_overload / 100 * C;
  for (int h = 0; h < n; h++) {
    if (rated && flow[h] >= threshold) {
      glColor3f(1, 0, 0);
      glPointSize(5);
    } else {
      glColor3fv(bkg2);
      glPointSize(3);
    }
    glBegin(GL_POINTS);
    glVertex2f(shift_ev + step_ev * (h + 1), shift_ev2 + flow[h]);
    glEnd();
    glPointSize(1);
  }
  Plot_N1_Evolution(b);
  end_clip_heights();
  glColor3fv(graphic_color);
  mark_beyond_top(flow, n, shift_ev, step_ev, shift_ev2, grid_top);
  Plot_N1_Beyond_Scale(b, grid_top);
}


std::string branch_load_text(int b, int h) {
  if (!is_branch(b) || !hour_is_valid(h)) return "LOAD: --";
  return "LOAD: " + gcvt_text(branch_dsp[b].flow[h], 7) + " MW" + n1_load_text(b, h);
}

void evolution_click(const Evolution_Panel& p, int button, int state, int x, int y) {
  set_layout(p.branch);
  double X = pointer_chart_x(x, y);
  if (state != GLUT_DOWN) return;
  if (button == GLUT_LEFT_BUTTON) {
    horario = hour_at(X, shift_ev, step_ev);
    line = 1;
    if (cursor_line(p.branch, static_cast<float>(X))) glutSwapBuffers();
  } else {
    line = 0;
  }
  if (p.hour) p.hour->set_int_val(horario);
  if (p.load_txt) p.load_txt->set_name(branch_load_text(p.branch, horario).c_str());
  if (p.window > 0)
    glutPostWindowRedisplay(p.window);
  else
    glutPostRedisplay();
}
