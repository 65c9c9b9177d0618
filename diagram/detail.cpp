// The detail diagram: zoomed buses, pie charts on overloaded branches, and branch lines named by
// their index for picking.
#include "diagram/detail.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "diagram/branch_ends.h"
#include "diagram/flow_arrows.h"
#include "diagram/frame.h"
#include "diagram/look.h"
#include "diagram/loading_view.h"
#include "diagram/marker_culling.h"
#include "diagram/overview.h"
#include "diagram/picture_cache.h"
#include "diagram/primitives.h"
#include "diagram/symbols.h"
#include "diagram/table_guards.h"
#include "model/state.h"

void Plot_Detail(unsigned int mode) {
  const bool picking = mode == GL_SELECT;
  if (!picking && replay_picture(PICTURE_DETAIL)) return;
  float own_view[4];
  const float* view = detail_visible_coords;
  if (!view) {
    GetVisibleArea(own_view);
    view = own_view;
  }
  // Picking draws each shape at once, inside its branch's name; rendering gathers a frame.
  if (!picking) begin_frame();
  // Texts are for the eye only: a pick must hit exactly what it hit without them.
  Show_Generator_Texts(picking ? 0.0f : pixels_per_unit());

  static std::vector<char> drawn;
  drawn.assign(bus_count(), 0);
  const int count = branch_count();
  for (int i = 0; i < count; ++i) {
    const Branch_Graphic& g = Gbranch[i];
    bool overloaded;
    if (!branch_in_view(i, view, &overloaded)) continue;

    const float* colour = Branch_Color(i);
    if (overloaded) {
      colour = look::overload();
      // a pie out of view shows no label either
      if (marker_may_show(view, g.marker_x, g.marker_y, look::pie_radius)) {
        float along[2];
        const bool known = tap_to_z_direction(i, along);
        pie_chart(g.marker_x, g.marker_y, look::pie_radius, colour,
                  std::trunc(shown_percent(i)[horario]), known ? along : nullptr);
      }
    }
    const bool named = picking && !show_interval;
    if (named) glPushName(static_cast<GLuint>(i));
    Plot_Branch_Line(i, colour);
    if (!picking) Plot_Flow_Arrow(i, view, overloaded ? look::pie_radius : 0.0f);  // past the pie
    if (named) glPopName();
    Plot_Branch_Ends(i, drawn, false);
  }
  Show_Generator_Texts(0.0f);
  if (picking) return;
  end_frame();
  Plot_View_Legend();
  keep_picture(PICTURE_DETAIL);
}
