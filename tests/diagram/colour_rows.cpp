// The colour-table network and its row readers.
#include "tests/diagram/colour_rows.h"

#include <cmath>

#include "model/state.h"
#include "tests/support/network.h"

using namespace support;

// Lays out one branch per Row in the shared model tables, then picks that row's drawing out of a
// captured diagram. The readers know a row only by its geometry, so they depend on the same row_y
// and MARKER_X that build_colour_rows places things with; row 2, for example, lies at y 180.5.
float row_y(Row r) { return 60.5f + 60.0f * r; }

void build_colour_rows() {
  new_network();
  for (int r = 0; r < ROW_COUNT; ++r) {
    float y = row_y(static_cast<Row>(r));
    int left = add_bus(20.5f, y - 8, 20.5f, y + 8);
    int right = add_bus(380.5f, y - 8, 380.5f, y + 8);
    int k = set_polyline(add_branch(left, right, 0), {{20.5f, y}, {380.5f, y}}, MARKER_X, y);
    load_all_hours(k, 10);
  }
  // The single-hour values must come after the loop, whose load_all_hours call would overwrite
  // them with 10.
  branch_dsp[PEAK_EXACTLY_70].percent[OVERLOAD_HOUR] = 70.0f;
  load_all_hours(BELOW_70, 69.9f);
  selected_branch = SELECTED;
  branch[HIDDEN_LEVEL_OVER].circuit = 2;
  branch_dsp[HIDDEN_LEVEL_OVER].percent[OVERLOAD_HOUR] = 80;
  branch_dsp[OVER_AT_THE_HOUR].percent[OVERLOAD_HOUR] = 80;
  current_circuit = 1;
  horario = OVERLOAD_HOUR;
}

std::vector<Vertex> line_colours(const Captured& c, Row r) {
  std::vector<Vertex> out;
  const float y = row_y(r);
  for (const Segment& s : c.segments)
    if (std::fabs(s.a.y - y) < 1e-3f && std::fabs(s.b.y - y) < 1e-3f &&
        std::fabs(s.b.x - s.a.x) > 100)
      out.push_back(s.a);
  return out;
}

std::vector<Vertex> marker_fill(const Captured& c, Row r, float radius) {
  std::vector<Vertex> out;
  const float y = row_y(r);
  for (const auto& poly : c.polygons) {
    bool reaches = false, inside = true;
    for (const Vertex& v : poly) {
      float d = std::hypot(v.x - MARKER_X, v.y - y);
      if (d > radius + 1e-2f) inside = false;
      // One vertex on the rim is enough, so a pie passes although its centre vertex lies at
      // distance 0.
      if (std::fabs(d - radius) < 1e-2f) reaches = true;
    }
    if (reaches && inside) out.push_back(poly.front());
  }
  return out;
}
