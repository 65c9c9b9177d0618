// The map layout, for networks with coordinates: every bus at its own place, straight lines.
#pragma once

#include <vector>

#include "import/layout_parts.h"

namespace layout {

// Lays out the buses at pos (the user's coordinates, any units; see map_margin in layout.h for the
// scale), writing Gbus and Gbranch. Returns how many buses were moved from their places to keep
// bars apart.
int lay_out_map(const std::vector<Point>& pos);

}  // namespace layout
