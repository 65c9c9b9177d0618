// The detail diagram: zoomed buses, and pie charts on overloaded branches.
#include "diagram/detail.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "diagram/branch_ends.h"
#include "diagram/draw_order.h"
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

  // Least loaded first, so that the most loaded lie on top; the rest faint when dense.
  static std::vector<int> order;
  order.clear();
  for (int i = 0; i < branch_count(); ++i) {
    bool overloaded;  // a branch of a hidden level leaves only its disc
    if (branch_in_view(i, view, &overloaded)) order.push_back(i);
  }
  sort_by_loading(order, true);
  const bool dense = dense_view(order);
  Show_Buses_Faint(dense);
  static std::vector<char> drawn;
  drawn.assign(bus_count(), 0);
  for (int i : order) {
    const Branch_Graphic& g = Gbranch[i];
    const bool overloaded = show_interval && overloaded_now(i);

    const float* colour = Branch_Color(i);
    const float pie_radius = marker_radius(look::pie_radius * symbol_scale);
    if (overloaded) {
      colour = look::overload();
      // a pie out of view shows no label either
      if (marker_may_show(view, g.marker_x, g.marker_y, pie_radius)) {
        float along[2];
        const bool known = tap_to_z_direction(i, along);
        // In the N-1 view the label names the outage behind the loading; the higher loading's
        // label wins where two would meet.
        const int outage = shown_outage(i, horario);
        const std::string out = outage >= 0 ? "out " + std::to_string(outage) : "";
        const float percent = shown_percent(i)[horario];
        pie_chart(g.marker_x, g.marker_y, pie_radius, colour, std::trunc(percent), known ? along : nullptr,
                  outage >= 0 ? out.c_str() : nullptr, percent);
      }
    }
    float faint[3];
    const bool plain = dense && faint_when_dense(i, overloaded, true);
    if (plain) {
      look::faint(colour, faint);
      colour = faint;
    }
    Plot_Branch_Line(i, colour, dense && !plain);  // dense: the rest over the buses
    Plot_Flow_Arrow(i, view, overloaded ? pie_radius : 0.0f);  // past the pie
    Plot_Branch_Ends(i, drawn, false);
  }
  Show_Buses_Faint(false);
  Show_Generator_Texts(0.0f);
  Keep_Labels_Off_View_Legend(Legend_Window::detail);
  end_frame();
  Plot_View_Legend(Legend_Window::detail);
  keep_picture(PICTURE_DETAIL);
}
