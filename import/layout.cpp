// The one-line diagram of an imported network: where the buses stand (Graphviz or the user's
// coordinates), then the cell layout (layout_cells.cpp).
#include "import/layout.h"

#include <string>
#include <vector>

#include "import/layout_cells.h"
#include "import/layout_parts.h"
#include "model/state.h"

bool graphviz_layout_only(const char* engine, std::string* error) {
  std::vector<layout::Point> pos;
  return layout::graphviz_positions(&pos, error, "gridday-bench-import", engine);
}

bool layout_network(std::string* error, const Bus_Coordinates* coords, const char* program) {
  int n = bus_num;
  if (n <= 0) return true;
  std::vector<layout::Point> pos;
  const bool given = coords && coords->missing < n;
  if (given) {
    pos = layout::positions_from(*coords);
  } else if (!layout::graphviz_positions(&pos, error, program, nullptr)) {
    return false;
  }
  layout::lay_out_in_cells(pos, given);
  return true;
}
