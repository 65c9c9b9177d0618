// The worst post-contingency flow in the evolution chart and its LOAD line. Drawing only reads the
// results: what brings them in step runs elsewhere (a command, the screening's poll).
#include "charts/evolution_n1.h"

#include <GL/gl.h>

#include <string>

#include "charts/chart_frame.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"

namespace {

const float N1_ORANGE[3] = {1.0f, 0.5f, 0.0f};

bool shown(int b) { return n1_view && b >= 0 && b < branch_rows() && static_cast<size_t>(b) < n1_dsp.size(); }

float x_of(int h) { return shift_ev + step_ev * (h + 1); }

}  // namespace

void Plot_N1_Evolution(int b) {
  if (!shown(b)) return;
  const float* worst = n1_dsp[b].worst_flow;
  const int n = day_hours();
  glColor3fv(N1_ORANGE);
  glLineWidth(2);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(2, 0xAAAA);
  glBegin(GL_LINE_STRIP);
  for (int h = 0; h < n; h++) {
    if (n1_hour_screened(h)) {
      glVertex2f(x_of(h), shift_ev2 + worst[h]);
    } else {  // the curve breaks
      glEnd();
      glBegin(GL_LINE_STRIP);
    }
  }
  glEnd();
  glDisable(GL_LINE_STIPPLE);
  glLineWidth(1);
  glPointSize(4);
  glBegin(GL_POINTS);
  for (int h = 0; h < n; h++)
    if (n1_hour_screened(h)) glVertex2f(x_of(h), shift_ev2 + worst[h]);
  glEnd();
  glPointSize(1);
}

void Plot_N1_Beyond_Scale(int b, float top) {
  if (!shown(b)) return;
  glColor3fv(N1_ORANGE);
  float screened[HOURS];
  const int n = day_hours();
  for (int h = 0; h < n; h++) screened[h] = n1_hour_screened(h) ? n1_dsp[b].worst_flow[h] : 0.0f;
  mark_beyond_top(screened, n, shift_ev, step_ev, shift_ev2, top);
}

std::string n1_load_text(int b, int h) {
  if (!shown(b) || !hour_is_valid(h)) return "";
  if (!n1_hour_screened(h)) {
    if (n1_screening()) return ", screening, " + std::to_string(n1_progress_percent()) + " %";
    return n1_failure().empty() ? "" : ", N-1 failed";
  }
  const int outage = n1_dsp[b].worst_outage[h];
  return outage < 0 ? ", out none" : ", out " + std::to_string(outage);  // whole, however many branches
}
