// The detail diagram: zoomed buses, and pie charts on overloaded branches.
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
#include "diagram/shapes.h"
#include "diagram/symbols.h"
#include "diagram/table_guards.h"
#include "model/state.h"
#include "model/symbol_scale.h"

void Plot_Detail() {
  if (replay_picture(PICTURE_DETAIL)) return;
  float own_view[4];
  const float* view = detail_visible_coords;
  if (!view) {
    GetVisibleArea(own_view);
    view = own_view;
  }
  begin_frame();
  Show_Generator_Texts(pixels_per_unit());

  static std::vector<char> drawn;
  drawn.assign(bus_count(), 0);
  const int count = branch_count();
  for (int i = 0; i < count; ++i) {
    const Branch_Graphic& g = Gbranch[i];
    bool overloaded;
    if (!branch_in_view(i, view, &overloaded)) continue;

    const float* colour = Branch_Color(i);
    const float pie_radius = marker_radius(look::pie_radius * symbol_scale);
    if (overloaded) {
      colour = look::overload();
      // a pie out of view shows no label either
      if (marker_may_show(view, g.marker_x, g.marker_y, pie_radius)) {
        float along[2];
        const bool known = tap_to_z_direction(i, along);
        pie_chart(g.marker_x, g.marker_y, pie_radius, colour,
                  std::trunc(shown_percent(i)[horario]), known ? along : nullptr);
      }
    }
    Plot_Branch_Line(i, colour);
    Plot_Flow_Arrow(i, view, overloaded ? pie_radius : 0.0f);  // past the pie
    Plot_Branch_Ends(i, drawn, false);
  }
  Show_Generator_Texts(0.0f);
  end_frame();
  Plot_View_Legend(Legend_Window::detail);
  keep_picture(PICTURE_DETAIL);
}
