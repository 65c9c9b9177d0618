// The loading the diagrams colour by, and the N-1 view's legend.
#include "diagram/loading_view.h"

#include <GL/glut.h>

#include <string>

#include "diagram/look.h"
#include "diagram/primitives.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"

// Drawing only reads the results: a command or the screening's poll brings them in step (until
// the first screening has sized them, the base loading shows).
const float* shown_percent(int i) {
  if (!n1_view || static_cast<size_t>(i) >= n1_dsp.size()) return branch_dsp[i].percent;
  return n1_dsp[i].worst_percent;
}

void Plot_View_Legend() {
  if (!n1_view) return;
  // While the day's outages are screened in the background, the hours not yet screened show
  // their base loading and the legend says how far the screening is; after a failure, why.
  std::string text = "N-1 VIEW: worst loading after any single branch outage";
  if (n1_screening())
    text = "N-1 VIEW: screening the outages, " + std::to_string(n1_progress_percent()) + " %";
  else if (!n1_failure().empty())
    text = "N-1 VIEW: screening failed (" + n1_failure() + "), base loading shown";
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = glutBitmapLength(look::text_font(), reinterpret_cast<const unsigned char*>(text.c_str())) + 12;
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
  OutputString(left + 6, top - height + 5, text.c_str(), look::text_font());

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}
