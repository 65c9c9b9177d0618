// The box round a branch's drawing.
#include "diagram/branch_box.h"

#include <algorithm>
#include <cmath>

#include "diagram/table_guards.h"
#include "model/state.h"

bool branch_box(int k, float box[4]) {
  if (k < 0 || k >= branch_count()) return false;
  // The box starts inside out, so the first point added sets all four sides; with none added
  // box[0] stays above box[2] and the final test gives false.
  box[0] = box[1] = INFINITY;
  box[2] = box[3] = -INFINITY;
  auto add = [box](float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
  };
  const Branch_Graphic& g = Gbranch[k];
  for (int j = 0; j < point_count(k); ++j)
    if (g.points[j][0] > 0) add(g.points[j][0], g.points[j][1]);
  // Bus numbers count from 1, so number 1 is Gbus[0]; a number out of range just adds no bar.
  for (int end : {branch[k].tap_bus, branch[k].z_bus})
    if (end >= 1 && end <= bus_count()) {
      const float* b = Gbus[end - 1].bar;
      add(b[0], b[1]);
      add(b[2], b[3]);
    }
  return box[0] <= box[2];
}
