// What the two diagram layouts (layout_cells.cpp, layout_map.cpp) share: points, the margin kept
// free round the diagram, where a bus's positions come from, and the marker of a branch.
//
//   Point                a position in any units
//   margin               diagram units kept free along every edge
//   graphviz_positions   Graphviz's positions of the buses (neato, or sfdp for large networks)
//   positions_from       the user's coordinates, buses without them put near their neighbours
//   set_marker           a branch's marker halfway along its drawn length
#pragma once

#include <string>
#include <vector>

#include "import/coordinates.h"
#include "model/state.h"

namespace layout {

struct Point {
  double x, y;
};

const float margin = 50;  // diagram units kept free along every edge

// Graphviz's positions of the buses (any units); the graph joins buses sharing a branch. engine:
// nullptr chooses by size. Work of over 2 s reports its progress, each line starting with program.
bool graphviz_positions(std::vector<Point>* pos, std::string* error, const char* program, const char* engine);

// The user's coordinates of every bus; a bus without them at the mean of its placed neighbours, a
// little apart, layer by layer outwards; a part of the network with none at the middle of the rest.
std::vector<Point> positions_from(const Bus_Coordinates& c);

// The marker halfway along the drawn length of g's polyline (symbol codes skipped).
void set_marker(Branch_Graphic& g);

}  // namespace layout
