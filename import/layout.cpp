// The one-line diagram of an imported network: a map where the user gave coordinates
// (layout_map.cpp), else Graphviz's positions in cells (layout_cells.cpp).
#include "import/layout.h"

#include <string>
#include <vector>

#include "import/layout_cells.h"
#include "import/layout_map.h"
#include "import/layout_parts.h"
#include "model/state.h"

bool graphviz_layout_only(const char* engine, std::string* error) {
  std::vector<layout::Point> pos;
  return layout::graphviz_positions(&pos, error, "gridday-bench-import", engine);
}

bool layout_network(std::string* error, const Bus_Coordinates* coords, const char* program, int* moved) {
  if (moved) *moved = 0;
  if (bus_num <= 0) return true;
  std::vector<layout::Point> pos;
  if (coords && coords->missing < bus_num) {
    const int stretched = layout::lay_out_map(layout::positions_from(*coords));
    if (moved) *moved = stretched;
    return true;
  }
  if (!layout::graphviz_positions(&pos, error, program, nullptr)) return false;
  layout::lay_out_in_cells(pos);
  return true;
}
