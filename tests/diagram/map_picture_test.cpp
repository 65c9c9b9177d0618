// RTS-GMLC imported with its buses' longitude and latitude and drawn in a real window as the detail
// view shows the whole network: each bar where its coordinates put it, scaled with one scale for
// both axes, north up (within a pixel), but where bars would crowd; no two bars on the screen
// overlap; every line straight from bar to bar.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "diagram/detail.h"
#include "diagram/symbols.h"
#include "import/case_file.h"
#include "import/coordinates.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/layout.h"
#include "import/network_tables.h"
#include "model/bus_numbers.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "tests/diagram/feedback.h"
#include "tests/support/network.h"

using namespace support;

namespace {

constexpr int kW = 891, kH = 630;  // the detail window's default size

std::string file_text(const std::string& name) {
  std::ifstream f(std::string(GRIDDAY_CASES_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The bus file as users have it: "Bus ID", ..., "lat", "lng" columns; longitude is x, latitude y.
std::map<int, std::pair<double, double>> rts_coordinates() {
  std::istringstream lines(file_text("RTS-GMLC.bus.csv"));
  std::string line, rows;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::stringstream fields(line);
    for (std::string c; std::getline(fields, c, ',');) cells.push_back(c);
    if (cells.size() >= 15) rows += cells[0] + "," + cells[14] + "," + cells[13] + "\n";
  }
  return read_coordinates_csv(rows, "RTS-GMLC.bus.csv");
}

TEST(MapPicture, RtsGmlcBarsStandAtTheirCoordinatesApartAndLinesRunStraight) {
  const auto rows = rts_coordinates();
  ASSERT_EQ(rows.size(), 73u);
  new_network();
  const Dc_Network net = build_dc_network(read_case(file_text("RTS-GMLC.RAW")));
  const Bus_Coordinates coords = coordinates_for(net, rows, "RTS-GMLC.bus.csv");
  fill_network_tables(net, builtin_day());
  std::string error;
  ASSERT_TRUE(layout_network(&error, &coords)) << error;
  update_symbol_scale();

  // The whole diagram, fitted in proportion, as the detail view shows it at zoom 1.
  const float ppu = std::min(kW / max_coord[0], kH / max_coord[1]);
  const float left = max_coord[0] / 2 - kW / 2.0f / ppu, bottom = max_coord[1] / 2 - kH / 2.0f / ppu;
  use_window(kW, kH);
  set_view(left, left + kW / ppu, bottom, bottom + kH / ppu);
  zf = 1;
  auto px = [&](double x) { return (x - left) * ppu; };
  auto py = [&](double y) { return (y - bottom) * ppu; };

  // Where the coordinates put each bus: one scale for both axes, map_margin from the edges, centred.
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const auto& r : rows) {
    x0 = std::min(x0, r.second.first);
    x1 = std::max(x1, r.second.first);
    y0 = std::min(y0, r.second.second);
    y1 = std::max(y1, r.second.second);
  }
  const double w = max_coord[0] - 2.0 * map_margin, h = max_coord[1] - 2.0 * map_margin;
  const double s = std::min(w / (x1 - x0), h / (y1 - y0));
  std::vector<double> ex(bus_num), ey(bus_num);
  for (int i = 0; i < bus_num; ++i) {
    const auto& r = rows.at(named_bus_number(i));
    ex[i] = px(map_margin + (w - (x1 - x0) * s) / 2 + (r.first - x0) * s);
    ey[i] = py(map_margin + (h - (y1 - y0) * s) / 2 + (r.second - y0) * s);
  }

  // Each bar as the window drew it: its line's ends, and how thick the detail view draws it.
  struct Drawn {
    double x0, x1, y;
  };
  std::vector<Drawn> bars(bus_num);
  for (int i = 0; i < bus_num; ++i) {
    const Captured c = capture([i] { Plot_Bus(i); });
    ASSERT_EQ(c.segments.size(), 1u) << "bus " << named_bus_number(i) << " is one bar";
    const Segment& b = c.segments[0];
    ASSERT_NEAR(b.a.y, b.b.y, 1e-3) << "bus " << named_bus_number(i) << " lies level";
    bars[i] = {px(std::min(b.a.x, b.b.x)), px(std::max(b.a.x, b.b.x)), py(b.a.y)};
  }
  const double half = 0.5 * std::max(1.0f, 3 * zf * symbol_scale);
  int alone = 0, in_place = 0;
  for (int i = 0; i < bus_num; ++i) {
    const double length = bars[i].x1 - bars[i].x0;
    const double off = std::hypot((bars[i].x0 + bars[i].x1) / 2 - ex[i], bars[i].y - ey[i]);
    double nearest = 1e300;
    for (int j = 0; j < bus_num; ++j)
      if (j != i) nearest = std::min(nearest, std::hypot(ex[j] - ex[i], ey[j] - ey[i]));
    // Alone: no other bus within three bars' lengths of where it belongs.
    if (nearest > 3 * length) {
      ++alone;
      EXPECT_LE(off, 1.0) << "bus " << named_bus_number(i) << " is " << off << " px from its place";
    }
    EXPECT_LT(off, 2 * length) << "bus " << named_bus_number(i) << " went far from its place";
    in_place += off <= 1.0;
    for (int j = i + 1; j < bus_num; ++j) {
      const bool apart = bars[i].x1 <= bars[j].x0 || bars[j].x1 <= bars[i].x0 ||
                         std::fabs(bars[i].y - bars[j].y) >= 2 * half;
      EXPECT_TRUE(apart) << "buses " << named_bus_number(i) << " and " << named_bus_number(j) << " overlap";
    }
  }
  EXPECT_GT(alone, 10);
  EXPECT_GT(in_place, bus_num / 2) << "within a pixel of their places";

  // The bars on the screen in the bus colour, each where feedback put it; lines straight.
  show_interval = 0;
  current_circuit = 3;
  float window[4] = {left, bottom, left + kW / ppu, bottom + kH / ppu};
  detail_visible_coords = window;
  clear_white();
  Plot_Detail();
  detail_visible_coords = nullptr;
  for (int i = 0; i < bus_num; ++i)
    EXPECT_EQ(pixel_at(static_cast<int>((bars[i].x0 + bars[i].x1) / 2), static_cast<int>(bars[i].y)), BLUE)
        << "bus " << named_bus_number(i);
  for (int k = 0; k < branch_num; ++k) {
    if (branch[k].type != 0) continue;
    const Captured c = capture([k] { Plot_Branch(k); });
    EXPECT_EQ(c.segments.size(), 1u) << "branch " << k << " is not one straight line";
  }
  reset_state();
}

}  // namespace
