// The loading the diagrams colour by, and the legend: the N-1 view, estimated capacities.
#include "diagram/loading_view.h"

#include <GL/glut.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagram/look.h"
#include "diagram/primitives.h"
#include "model/capacities.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"

const float* shown_percent(int i) {
  if (!n1_view) return branch_dsp[i].percent;
  n1_keep_up();  // follows a what-if or "Undo" (at once, or on its screening thread)
  return n1_dsp[i].worst_percent;
}

std::string estimated_capacities_text() {
  const int estimated = estimated_capacity_count();
  if (estimated == 0) return "";
  return "capacities estimated for " + std::to_string(estimated) + " of " + std::to_string(branch_rows()) + " branches";
}

std::vector<std::string> legend_lines(Legend_Window w) {
  std::vector<std::string> lines;
  if (n1_view) {
    // While the day's outages are screened in the background, the hours not yet screened show
    // their base loading and the legend says how far the screening is.
    n1_keep_up();
    lines.push_back(n1_screening() ? "N-1 VIEW: screening the outages, " + std::to_string(n1_progress_percent()) + " %"
                                   : "N-1 VIEW: worst loading after any single branch outage");
  }
  if (n1_view || w == Legend_Window::overview) {
    std::string estimates = estimated_capacities_text();
    if (!estimates.empty()) lines.push_back(estimates);
  }
  return lines;
}

namespace {

constexpr int kLineStepPx = 13;  // between the lines of the legend (Helvetica 10)

}  // namespace

int legend_height_px(Legend_Window w) {
  const size_t n = legend_lines(w).size();
  return n == 0 ? 0 : look::legend_strip_px + kLineStepPx * static_cast<int>(n - 1);
}

void Plot_View_Legend(Legend_Window w) {
  const std::vector<std::string> lines = legend_lines(w);
  if (lines.empty()) return;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  int width = 0;
  for (const std::string& line : lines)
    width = std::max(width, glutBitmapLength(look::text_font(), reinterpret_cast<const unsigned char*>(line.c_str())));
  width += 12;
  const int margin = look::legend_margin_px;
  const int height = look::legend_strip_px - margin + kLineStepPx * static_cast<int>(lines.size() - 1);
  const float top = static_cast<float>(viewport[3] - margin), left = static_cast<float>(margin);

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, viewport[2], 0, viewport[3]);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  glColor3fv(look::white);
  glRectf(left, top - height, left + width, top);
  glColor3fv(look::black);
  glBegin(GL_LINE_LOOP);
  glVertex2f(left + 0.5f, top - height + 0.5f);
  glVertex2f(left + width - 0.5f, top - height + 0.5f);
  glVertex2f(left + width - 0.5f, top - 0.5f);
  glVertex2f(left + 0.5f, top - 0.5f);
  glEnd();
  for (size_t i = 0; i < lines.size(); ++i)
    OutputString(left + 6, top - height + 5 + kLineStepPx * static_cast<float>(lines.size() - 1 - i), lines[i].c_str(),
                 look::text_font());

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
