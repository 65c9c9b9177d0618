// The loading the diagrams colour by, and the N-1 view's legend.
#include "diagram/loading_view.h"

#include <GL/glut.h>

#include <string>

#include "diagram/frame.h"
#include "diagram/look.h"
#include "diagram/primitives.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"

const float* shown_percent(int i) {
  if (!n1_view) return branch_dsp[i].percent;
  n1_keep_up();  // follows a what-if or "Undo" (at once, or on its screening thread)
  return n1_dsp[i].worst_percent;
}

int shown_outage(int i, int h) {
  if (!n1_view || !hour_is_valid(h) || i < 0 || i >= static_cast<int>(n1_dsp.size())) return -1;
  return n1_dsp[i].worst_outage[h];
}

namespace {

// The legend's text and its box in the viewport's pixels: left, bottom, width, height.
std::string legend_text() {
  return n1_screening() ? "N-1 VIEW: screening the outages, " + std::to_string(n1_progress_percent()) + " %"
                        : "N-1 VIEW: worst loading after any single branch outage";
}

void legend_box(const std::string& text, float box[4]) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = glutBitmapLength(look::text_font(), reinterpret_cast<const unsigned char*>(text.c_str())) + 12;
  const int margin = look::legend_margin_px, height = look::legend_strip_px - margin;
  box[0] = static_cast<float>(margin);
  box[1] = static_cast<float>(viewport[3] - margin - height);
  box[2] = static_cast<float>(width);
  box[3] = static_cast<float>(height);
}

}  // namespace

void Keep_Labels_Off_View_Legend() {
  if (!n1_view) return;
  float box[4];
  legend_box(legend_text(), box);
  add_symbol_box_px(box[0], box[1], box[0] + box[2], box[1] + box[3]);
}

void Plot_View_Legend() {
  if (!n1_view) return;
  // While the day's outages are screened in the background, the hours not yet screened show
  // their base loading and the legend says how far the screening is.
  n1_keep_up();
  const std::string text = legend_text();
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  float box[4];
  legend_box(text, box);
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
  OutputString(left + 6, bottom + 5, text.c_str(), look::text_font());

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
