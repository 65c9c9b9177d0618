// The loading the diagrams colour by, and the legend: the N-1 view, estimated capacities.
#include "diagram/loading_view.h"

#include <GL/glut.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagram/frame.h"
#include "diagram/look.h"
#include "diagram/primitives.h"
#include "model/capacities.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"

// Drawing only reads the results: a command or the screening's poll brings them in step (until
// the first screening has sized them, the base loading shows).
const float* shown_percent(int i) {
  if (!n1_view || static_cast<size_t>(i) >= n1_dsp.size()) return branch_dsp[i].percent;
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
    // their base loading and the legend says how far the screening is; after a failure, why.
    std::string text = "N-1 VIEW: worst loading after any single branch outage";
    if (n1_screening())
      text = "N-1 VIEW: screening the outages, " + std::to_string(n1_progress_percent()) + " %";
    else if (!n1_failure().empty())
      text = "N-1 VIEW: screening failed (" + n1_failure() + "), base loading shown";
    lines.push_back(text);
  }
  if (n1_view || w == Legend_Window::overview) {
    std::string estimates = estimated_capacities_text();
    if (!estimates.empty()) lines.push_back(estimates);
  }
  return lines;
}

int shown_outage(int i, int h) {
  if (!n1_view || !hour_is_valid(h) || i < 0 || i >= static_cast<int>(n1_dsp.size())) return -1;
  return n1_dsp[i].worst_outage[h];
}

namespace {

constexpr int kLineStepPx = 13;  // between the lines of the legend (Helvetica 10)

// The legend's box for these lines in the viewport's pixels: left, bottom, width, height.
void legend_box(const std::vector<std::string>& lines, float box[4]) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  int width = 0;
  for (const std::string& line : lines)
    width = std::max(width, glutBitmapLength(look::text_font(), reinterpret_cast<const unsigned char*>(line.c_str())));
  width += 12;
  const int margin = look::legend_margin_px;
  const int height = look::legend_strip_px - margin + kLineStepPx * static_cast<int>(lines.size() - 1);
  box[0] = static_cast<float>(margin);
  box[1] = static_cast<float>(viewport[3] - margin - height);
  box[2] = static_cast<float>(width);
  box[3] = static_cast<float>(height);
}

}  // namespace

int legend_height_px(Legend_Window w) {
  const size_t n = legend_lines(w).size();
  return n == 0 ? 0 : look::legend_strip_px + kLineStepPx * static_cast<int>(n - 1);
}

void Keep_Labels_Off_View_Legend(Legend_Window w) {
  const std::vector<std::string> lines = legend_lines(w);
  if (lines.empty()) return;
  float box[4];
  legend_box(lines, box);
  add_symbol_box_px(box[0], box[1], box[0] + box[2], box[1] + box[3]);
}

void Plot_View_Legend(Legend_Window w) {
  const std::vector<std::string> lines = legend_lines(w);
  if (lines.empty()) return;
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  float box[4];
  legend_box(lines, box);
  const float left = box[0], bottom = box[1], width = box[2], height = box[3], top = bottom + height;

  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluOrtho2D(0, viewport[2], 0, viewport[3]);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  glColor3fv(look::white);
  glRectf(left, bottom, left + width, top);
  glColor3fv(look::black);
  glBegin(GL_LINE_LOOP);
  glVertex2f(left + 0.5f, bottom + 0.5f);
  glVertex2f(left + width - 0.5f, bottom + 0.5f);
  glVertex2f(left + width - 0.5f, top - 0.5f);
  glVertex2f(left + 0.5f, top - 0.5f);
  glEnd();
  for (size_t i = 0; i < lines.size(); ++i)
    OutputString(left + 6, bottom + 5 + kLineStepPx * static_cast<float>(lines.size() - 1 - i), lines[i].c_str(),
                 look::text_font());

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
