// End buses and their equipment, each drawn by the last branch that would draw it.
#include "diagram/branch_ends.h"

#include <GL/gl.h>

#include "diagram/overview.h"
#include "diagram/primitives.h"
#include "diagram/symbols.h"
#include "diagram/table_guards.h"
#include "model/state.h"

namespace {

// The same rule as branch_in_view, without drawing the disc of a hidden overloaded branch.
bool drawn_in_view(int i, const float view[4]) {
  return branch[i].circuit <= current_circuit &&
         IsWithin(view, &Gbranch[i].points[0][0], point_count(i)) != 0;
}

bool is_dot(int k) {
  const float* b = Gbus[k].bar;
  return b[0] == b[2] && b[1] == b[3];
}

// Bus k as branch i's end: -1 when branch i does not draw it (a later one does).
int bar_here(int k, int i, const std::vector<int>& last) {
  if (!valid_bus(k)) return -1;
  return last[k] == i || is_dot(k) ? k : -1;
}

int equipment_here(int k, int i, const std::vector<int>& last) {
  return valid_bus(k) && last[k] == i ? k : -1;
}

}  // namespace

std::vector<int> last_branch_at_each_bus(const float view[4]) {
  std::vector<int> last;
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  if (mode != GL_RENDER || !retained_geometry()) return last;
  last.assign(bus_count(), -1);
  const int count = branch_count();
  for (int i = 0; i < count; ++i) {
    if (!drawn_in_view(i, view)) continue;
    const int tap = branch[i].tap_bus - 1, z = branch[i].z_bus - 1;
    if (valid_bus(tap)) last[tap] = i;
    if (valid_bus(z)) last[z] = i;
  }
  return last;
}

void Plot_Branch_Ends(int i, const std::vector<int>& last, bool overview) {
  const int tap = branch[i].tap_bus - 1, z = branch[i].z_bus - 1;
  if (last.empty()) {
    if (overview) Plot_Bus_Pair1(tap, z);
    else Plot_Bus_Pair(tap, z);
    Plot_End_Equipment(tap, z);
    return;
  }
  if (!valid_bus(tap) && !valid_bus(z)) return;  // nothing to draw, no state touched
  const int bar_tap = bar_here(tap, i, last), bar_z = bar_here(z, i, last);
  if (bar_tap >= 0 || bar_z >= 0) {
    if (overview) Plot_Bus_Pair1(bar_tap, bar_z);
    else Plot_Bus_Pair(bar_tap, bar_z);
  } else {
    // The state a bus draw leaves, for what follows: the symbols take the current colour, and
    // lines after the bars are 1 px wide. Setting a value it already has costs nothing.
    glColor3fv(bus_color);
    glLineWidth(1.0f);
    glPointSize(1.0f);
  }
  const int gear_tap = equipment_here(tap, i, last), gear_z = equipment_here(z, i, last);
  if (gear_tap >= 0 || gear_z >= 0) Plot_End_Equipment(gear_tap, gear_z);
}
