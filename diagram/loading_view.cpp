// The loading the diagrams colour by, and the N-1 view's legend.
#include "diagram/loading_view.h"

#include <GL/glut.h>

#include "diagram/look.h"
#include "diagram/primitives.h"
#include "model/state.h"
#include "security/n1.h"

const float* shown_percent(int i) {
  if (!n1_view) return branch_dsp[i].percent;
  n1_update();  // follows a what-if or "Undo" at the first redraw after it
  return n1_dsp[i].worst_percent;
}

void Plot_View_Legend() {
  if (!n1_view) return;
  static const char* kText = "N-1 VIEW: worst loading after any single branch outage";
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = glutBitmapLength(look::text_font(), reinterpret_cast<const unsigned char*>(kText)) + 12;
  const int margin = look::legend_margin_px, height = look::legend_strip_px - margin;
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
  OutputString(left + 6, top - height + 5, kText, look::text_font());

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
