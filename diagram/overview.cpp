// The overview diagram, and the colour rule, visible area, culling test and circuit-level rule it
// shares with the detail diagram.
#include "diagram/overview.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "diagram/branch_ends.h"
#include "diagram/draw_order.h"
#include "diagram/frame.h"
#include "diagram/look.h"
#include "diagram/shapes.h"
#include "diagram/flow_arrows.h"
#include "diagram/loading_view.h"
#include "diagram/marker_culling.h"
#include "diagram/picture_cache.h"
#include "diagram/symbols.h"
#include "diagram/table_guards.h"
#include "model/capacities.h"
#include "model/state.h"
#include "model/symbol_scale.h"

void GetVisibleArea(float rect[4]) {
  GLint viewport[4];
  GLdouble modelview[16], projection[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  GLdouble x1 = 0, y1 = 0, x2 = 0, y2 = 0, z = 0;
  gluUnProject(0.0, 0.0, 0.0, modelview, projection, viewport, &x1, &y1, &z);
  gluUnProject(viewport[2], viewport[3], 0.0, modelview, projection, viewport, &x2, &y2, &z);
  rect[0] = static_cast<float>(x1);
  rect[1] = static_cast<float>(y1);
  rect[2] = static_cast<float>(x2);
  rect[3] = static_cast<float>(y2);
}

// A branch is in view when its polyline's bounding box meets the view: a long line crossing the
// view with both ends outside is drawn and pickable too. Boxes that merely touch the view count.
int IsWithin(const float rect[4], const float* pts, int n) {
  if (n <= 0) return 0;  // no vertices: nothing to show
  float min_x = pts[0], max_x = pts[0], min_y = pts[1], max_y = pts[1];
  for (int k = 1; k < n; ++k) {
    const float x = pts[2 * k], y = pts[2 * k + 1];
    if (x < min_x) min_x = x;
    if (x > max_x) max_x = x;
    if (y < min_y) min_y = y;
    if (y > max_y) max_y = y;
  }
  // The view's corners in either order (a mirrored projection swaps them).
  const float x1 = rect[0] < rect[2] ? rect[0] : rect[2], x2 = rect[0] < rect[2] ? rect[2] : rect[0];
  const float y1 = rect[1] < rect[3] ? rect[1] : rect[3], y2 = rect[1] < rect[3] ? rect[3] : rect[1];
  return max_x >= x1 && min_x <= x2 && max_y >= y1 && min_y <= y2 ? 1 : 0;
}

bool hidden_above_level(int i, const float view[4], bool overloaded) {
  if (branch[i].circuit <= current_circuit) return false;
  const Branch_Graphic& g = Gbranch[i];
  const float r = marker_radius(look::disc_radius * symbol_scale);
  if (overloaded && marker_may_show(view, g.marker_x, g.marker_y, r))
    add_disc(LAYER_MARKERS, look::overload(), r, g.marker_x, g.marker_y);
  return true;
}

bool branch_in_view(int i, const float view[4], bool* overloaded) {
  *overloaded = show_interval && overloaded_now(i);
  if (hidden_above_level(i, view, *overloaded)) return false;
  return IsWithin(view, &Gbranch[i].points[0][0], point_count(i)) != 0;
}

const float* Branch_Color(int i) {
  if (i < 0 || i >= static_cast<int>(branch.size())) return branch_color;
  float* c = branch[i].color;
  auto set = [c](const float* rgb) {
    c[0] = rgb[0];
    c[1] = rgb[1];
    c[2] = rgb[2];
  };
  if (i == selected_branch) {
    set(look::selected);
  } else if (!has_capacity(i)) {
    set(look::no_capacity);
  } else if (show_interval) {
    set(branch_color);
  } else {
    const int hours = day_hours();
    if (hours > 0) set(look::unloaded);  // with no hours to scan the colour stays as it was
    for (int h = 0; h < hours; ++h) {
      if (shown_percent(i)[h] >= carregamento_overload) {
        set(look::loaded);
        break;
      }
    }
  }
  glColor3fv(c);
  return c;
}

void Plot_Main() {
  if (replay_picture(PICTURE_OVERVIEW)) return;
  glPushMatrix();
  float view[4];
  GetVisibleArea(view);
  begin_frame();
  // Least loaded first, so that the most loaded lie on top; the rest faint when dense.
  static std::vector<int> order;
  order.clear();
  for (int i = 0; i < branch_count(); ++i) {
    bool overloaded;  // a branch of a hidden level leaves only its disc
    if (branch_in_view(i, view, &overloaded)) order.push_back(i);
  }
  sort_by_loading(order, !show_interval);
  const bool dense = dense_view(order);
  Show_Buses_Faint(dense);
  static std::vector<char> drawn;
  drawn.assign(bus_count(), 0);
  // A branch line lies over the bars of the end buses it is the last branch drawn to reach.
  static std::vector<int> last;
  last.assign(bus_count(), -1);
  for (int i : order)
    for (int k : {branch[i].tap_bus - 1, branch[i].z_bus - 1})
      if (valid_bus(k)) last[k] = i;
  for (int i : order) {
    const Branch_Graphic& g = Gbranch[i];
    const bool overloaded = show_interval && overloaded_now(i);
    Plot_Branch_Ends(i, drawn, true);
    const int tap = branch[i].tap_bus - 1, z = branch[i].z_bus - 1;
    bool over = (valid_bus(tap) && last[tap] == i) || (valid_bus(z) && last[z] == i);
    const float* colour = branch_color;
    if (!show_interval) colour = Branch_Color(i);
    else if (!has_capacity(i)) colour = look::no_capacity;
    if (overloaded) colour = look::overload();
    float faint[3];
    if (dense) {
      const bool plain = faint_when_dense(i, overloaded, !show_interval);
      over = !plain;  // the rest over the buses
      if (plain) {
        look::faint(colour, faint);
        colour = faint;
      }
    }
    if (overloaded) {
      const float r = marker_radius(look::disc_radius * symbol_scale);
      if (marker_may_show(view, g.marker_x, g.marker_y, r))
        add_disc(over ? LAYER_MARKERS_OVER_BUSES : LAYER_MARKERS, look::overload(), r, g.marker_x, g.marker_y);
    }
    Plot_Branch_Line(i, colour, over);
    Plot_Flow_Arrow(i, view);
  }
  Show_Buses_Faint(false);
  Keep_Labels_Off_View_Legend(Legend_Window::overview);
  end_frame();
  Plot_View_Legend(Legend_Window::overview);
  glPopMatrix();
  keep_picture(PICTURE_OVERVIEW);
}
