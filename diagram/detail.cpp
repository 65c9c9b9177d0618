// The detail diagram: zoomed buses, pie charts on overloaded branches, and branch lines named by
// their index for picking.
#include "diagram/detail.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "diagram/branch_ends.h"
#include "diagram/flow_arrows.h"
#include "diagram/loading_view.h"
#include "diagram/marker_culling.h"
#include "diagram/overview.h"
#include "diagram/picture_cache.h"
#include "diagram/primitives.h"
#include "diagram/symbols.h"
#include "diagram/table_guards.h"
#include "model/state.h"

namespace {

// Pixels per diagram unit across the window: decides whether generator texts are readable.
float pixels_per_unit(const float view[4]) {
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  float width = view[2] - view[0];
  return width > 0.0f ? static_cast<float>(viewport[2]) / width : 0.0f;
}

}  // namespace

void Plot_Detail(unsigned int mode) {
  const bool picking = mode == GL_SELECT;
  if (!picking && replay_picture(PICTURE_DETAIL)) return;
  float own_view[4];
  const float* view = detail_visible_coords;
  if (!view) {
    GetVisibleArea(own_view);
    view = own_view;
  }
  // Texts are for the eye only: a pick must hit exactly what it hit without them.
  Show_Generator_Texts(picking ? 0.0f : pixels_per_unit(view));

  const std::vector<int> last = last_branch_at_each_bus(view);
  const int count = branch_count();
  for (int i = 0; i < count; ++i) {
    const Branch_Graphic& g = Gbranch[i];
    bool overloaded;
    if (!branch_in_view(i, view, &overloaded)) continue;

    Branch_Color(i);
    if (overloaded) {
      const float* c = problem_branch_color;
      glColor3fv(c);
      // the label starts inside the disc: a pie out of view shows no label either
      if (marker_may_show(view, g.marker_x, g.marker_y, 10)) {
        float whole = std::trunc(shown_percent(i)[horario]);
        pie_chart(g.marker_x, g.marker_y, 10, c[0], c[1], c[2], whole, 500);
        glColor3fv(c);
      }
    }
    const bool named = picking && !show_interval;
    if (named) glPushName(static_cast<GLuint>(i));
    Plot_Branch(i);
    if (!picking) Plot_Flow_Arrow(i, view, overloaded ? 10.0f : 0.0f);  // past the pie
    if (named) glPopName();
    Plot_Branch_Ends(i, last, false);
  }
  Show_Generator_Texts(0.0f);
  if (!picking) Plot_View_Legend();
  if (!picking) keep_picture(PICTURE_DETAIL);
}
