// The cell layout, for networks without coordinates: bars on a grid of cells, orthogonal branches
// along the channels between them, sized to be read where a bar is about 40 px long.
#pragma once

#include <vector>

#include "import/layout_parts.h"

namespace layout {

// Lays out the buses from Graphviz's positions pos (any units; only their order across and up
// counts), writing Gbus and Gbranch: grids of several row counts are tried and the one that needs
// the smallest scale is kept.
void lay_out_in_cells(const std::vector<Point>& pos);

}  // namespace layout
