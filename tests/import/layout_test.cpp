// The automatic one-line diagram of imported networks: bars apart, branches orthogonal (straight on a
// map from coordinates), within the area and the table's 10 vertices, symbols and markers where they
// belong; readable in the overview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "import/case_file.h"
#include "import/coordinates.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/layout.h"
#include "import/network_tables.h"
#include "import/synthetic_case.h"
#include "model/bus_numbers.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "model/symbol_sizes.h"

namespace {

std::string case_text(const std::string& name) {
  if (name == "synthetic") return synthetic_matpower_case(500, 1000);
  if (name == "synthetic300") return synthetic_matpower_case(300, 411);  // case300's size
  std::ifstream f(std::string(CASES_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void import_and_lay_out(const std::string& name) {
  fill_network_tables(build_dc_network(read_case(case_text(name))), builtin_day());
  std::string error;
  ASSERT_TRUE(layout_network(&error)) << error;
}

struct Box {
  float x1, y1, x2, y2;
  bool meets(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};

// A bar with the half width of its 3-pixel line at the largest zoom's scale, and a little air.
Box bar_box(int i) {
  const float* b = Gbus[i].bar;
  return {std::min(b[0], b[2]) - 2, std::min(b[1], b[3]) - 2, std::max(b[0], b[2]) + 2, std::max(b[1], b[3]) + 2};
}

bool on_bar(int i, float x, float y) {
  const float* b = Gbus[i].bar;
  return std::fabs(y - b[1]) < 1e-3 && x >= b[0] - 1e-3 && x <= b[2] + 1e-3;
}

// The drawn vertices of a branch (symbol codes left out, the symbol's far end put in).
std::vector<std::pair<float, float>> drawn(int k) {
  std::vector<std::pair<float, float>> v;
  const Branch_Graphic& g = Gbranch[k];
  for (int p = 0; p < g.npoints; ++p) {
    float x = g.points[p][0], y = g.points[p][1];
    if (x > 0) {
      v.push_back({x, y});
    } else if (!v.empty() && (x == -1 || x == -2)) {
      float length = look::transformer_length * symbol_scale_for(Gbus.data(), bus_num);
      v.push_back({v.back().first, v.back().second + (x == -1 ? length : -length)});
    } else {
      ADD_FAILURE() << "branch " << k << ": symbol code " << x << " at vertex " << p;
    }
  }
  return v;
}

class Layout : public ::testing::TestWithParam<const char*> {};

TEST_P(Layout, BarsNeverOverlapAndKeepClearOfEachOthersSymbols) {
  import_and_lay_out(GetParam());
  for (int i = 0; i < bus_num; ++i) {
    const float* b = Gbus[i].bar;
    EXPECT_EQ(b[1], b[3]) << "bus " << i + 1 << " is not horizontal";
    EXPECT_LT(b[0], b[2]) << "bus " << i + 1 << " is a dot";
    EXPECT_GT(b[0], 0);
    EXPECT_LT(b[2], max_coord[0]);
    EXPECT_GT(b[1], 0);
    EXPECT_LT(b[1], max_coord[1]);
  }
  // The equipment symbols of each bus: generator up (34.5 long, 6.5 wide each side), load and shunt
  // down (21.5 long, 1.5 wide), drawn at the network's symbol scale.
  std::vector<std::vector<Box>> symbols(bus_num);
  const float f = symbol_scale_for(Gbus.data(), bus_num);
  for (int i = 0; i < bus_num; ++i) {
    const Bus_Graphic& g = Gbus[i];
    if (bus[i].type == 2 || bus[i].type == 3) {
      EXPECT_EQ(g.gen_dir, 1);
      symbols[i].push_back({g.gen_x - 6.5f * f, g.gen_y + 2.5f * f, g.gen_x + 6.5f * f, g.gen_y + 34.5f * f});
      EXPECT_TRUE(on_bar(i, g.gen_x, g.gen_y)) << "generator of bus " << i + 1 << " is not on its bar";
    }
    if (bus[i].load_mw > 0) {
      EXPECT_EQ(g.load_dir, 2);
      symbols[i].push_back({g.load_x - 1.5f * f, g.load_y - 20 * f, g.load_x + 1.5f * f, g.load_y - 2.5f * f});
      EXPECT_TRUE(on_bar(i, g.load_x, g.load_y)) << "load of bus " << i + 1 << " is not on its bar";
    }
    if (bus[i].shunt_b > 0) {
      EXPECT_EQ(g.shunt_dir, 2);
      symbols[i].push_back({g.shunt_x - 1.5f * f, g.shunt_y - 21.5f * f, g.shunt_x + 1.5f * f, g.shunt_y - 2.5f * f});
    }
  }
  for (int i = 0; i < bus_num; ++i)
    for (int j = 0; j < bus_num; ++j) {
      if (i == j) continue;
      if (i < j) {
        EXPECT_FALSE(bar_box(i).meets(bar_box(j))) << "buses " << i + 1 << " and " << j + 1 << " overlap";
      }
      for (const Box& s : symbols[i])
        EXPECT_FALSE(s.meets(bar_box(j))) << "a symbol of bus " << i + 1 << " meets bus " << j + 1;
    }
}

TEST_P(Layout, BranchesRunOrthogonallyFromBarToBarWithinTheArea) {
  import_and_lay_out(GetParam());
  for (int k = 0; k < branch_num; ++k) {
    const Branch_Graphic& g = Gbranch[k];
    ASSERT_GE(g.npoints, 2) << "branch " << k;
    ASSERT_LE(g.npoints, MAX_POINTS) << "branch " << k;
    std::vector<std::pair<float, float>> v = drawn(k);
    ASSERT_GE(v.size(), 2u);
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    EXPECT_TRUE(on_bar(a, v.front().first, v.front().second)) << "branch " << k << " does not leave bus " << a + 1;
    EXPECT_TRUE(on_bar(b, v.back().first, v.back().second)) << "branch " << k << " does not reach bus " << b + 1;
    EXPECT_EQ(branch[k].type != 0, g.points[2][0] < 0) << "branch " << k << ": transformer symbol";
    for (size_t p = 0; p < v.size(); ++p) {
      EXPECT_GT(v[p].first, 0) << "branch " << k;
      EXPECT_LT(v[p].first, max_coord[0]) << "branch " << k;
      EXPECT_GT(v[p].second, 0) << "branch " << k;
      EXPECT_LT(v[p].second, max_coord[1]) << "branch " << k;
      if (p == 0) continue;
      EXPECT_TRUE(v[p].first == v[p - 1].first || v[p].second == v[p - 1].second)
          << "branch " << k << " segment " << p << " is not orthogonal";
      // No segment crosses a bar other than at the branch's own two ends.
      Box seg{std::min(v[p].first, v[p - 1].first), std::min(v[p].second, v[p - 1].second),
              std::max(v[p].first, v[p - 1].first), std::max(v[p].second, v[p - 1].second)};
      for (int i = 0; i < bus_num; ++i) {
        if (i == a || i == b) continue;
        const float* bar = Gbus[i].bar;
        Box line{bar[0], bar[1], bar[2], bar[3]};
        EXPECT_FALSE(seg.meets(line)) << "branch " << k << " crosses bus " << i + 1;
      }
    }
    // The marker lies on the line.
    double nearest = 1e9;
    for (size_t p = 1; p < v.size(); ++p) {
      double x1 = v[p - 1].first, y1 = v[p - 1].second, x2 = v[p].first, y2 = v[p].second;
      double dx = x2 - x1, dy = y2 - y1, len = dx * dx + dy * dy;
      double t = len > 0 ? std::max(0.0, std::min(1.0, ((g.marker_x - x1) * dx + (g.marker_y - y1) * dy) / len)) : 0;
      nearest = std::min(nearest, std::hypot(x1 + t * dx - g.marker_x, y1 + t * dy - g.marker_y));
    }
    EXPECT_LT(nearest, 0.01) << "branch " << k << ": marker off the line";
  }
}

// The overview shows 2444 x 1764 units in 620 x 436 pixels: every bar must be a few pixels long
// and bars must stand apart by more than a bar's thickness.
TEST_P(Layout, ReadableInTheOverview) {
  import_and_lay_out(GetParam());
  float px = 620 / max_coord[0], py = 436 / max_coord[1];
  for (int i = 0; i < bus_num; ++i) {
    EXPECT_GE((Gbus[i].bar[2] - Gbus[i].bar[0]) * px, 4) << "bus " << i + 1;
    for (int j = i + 1; j < bus_num; ++j) {
      const float* a = Gbus[i].bar;
      const float* b = Gbus[j].bar;
      float gap_x = std::max(a[0] - b[2], b[0] - a[2]) * px;
      float gap_y = std::fabs(a[1] - b[1]) * py;
      EXPECT_TRUE(gap_x >= 4 || gap_y >= 8) << "buses " << i + 1 << " and " << j + 1 << " nearly touch";
    }
  }
}

TEST_P(Layout, SameFileSameDiagram) {
  import_and_lay_out(GetParam());
  std::vector<Bus_Graphic> buses(Gbus.begin(), Gbus.begin() + bus_num);
  std::vector<Branch_Graphic> branches(Gbranch.begin(), Gbranch.begin() + branch_num);
  import_and_lay_out(GetParam());
  EXPECT_EQ(std::memcmp(buses.data(), Gbus.data(), sizeof(Bus_Graphic) * bus_num), 0);
  EXPECT_EQ(std::memcmp(branches.data(), Gbranch.data(), sizeof(Branch_Graphic) * branch_num), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Layout,
                         ::testing::Values("ieee14cdf.txt", "case14.m", "ieee118cdf.txt", "case118.m", "synthetic"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// ---- readable at the zoom where bars are about 40 px long ----------------------------------------

struct Segment {
  int branch;
  float x1, y1, x2, y2;  // x1 <= x2, y1 <= y2
};

std::vector<Segment> branch_segments() {
  std::vector<Segment> out;
  for (int k = 0; k < branch_num; ++k) {
    std::vector<std::pair<float, float>> v = drawn(k);
    for (size_t p = 1; p < v.size(); ++p)
      out.push_back({k, std::min(v[p - 1].first, v[p].first), std::min(v[p - 1].second, v[p].second),
                     std::max(v[p - 1].first, v[p].first), std::max(v[p - 1].second, v[p].second)});
  }
  return out;
}

// Pairs of lines of different branches that run side by side (parallel, overlapping along their
// length) closer than min_px at scale s (pixels per unit); the first few described in *examples.
int close_pairs(const std::vector<Segment>& segs, float s, float min_px, std::string* examples) {
  int count = 0;
  for (bool horizontal : {true, false}) {
    std::vector<const Segment*> runs;
    for (const Segment& g : segs)
      if (horizontal ? (g.y1 == g.y2 && g.x2 > g.x1) : (g.x1 == g.x2 && g.y2 > g.y1)) runs.push_back(&g);
    auto across = [&](const Segment* g) { return horizontal ? g->y1 : g->x1; };
    std::sort(runs.begin(), runs.end(), [&](const Segment* a, const Segment* b) { return across(a) < across(b); });
    for (size_t i = 0; i < runs.size(); ++i)
      for (size_t j = i + 1; j < runs.size() && (across(runs[j]) - across(runs[i])) * s < min_px; ++j) {
        const Segment &a = *runs[i], &b = *runs[j];
        if (a.branch == b.branch) continue;
        float overlap = horizontal ? std::min(a.x2, b.x2) - std::max(a.x1, b.x1) : std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
        if (overlap * s <= 0.5f) continue;
        if (++count <= 3)
          *examples += " branches " + std::to_string(a.branch) + " and " + std::to_string(b.branch) + " " +
                       std::to_string((across(runs[j]) - across(runs[i])) * s) + " px apart;";
      }
  }
  return count;
}

// The texts drawn at scale s: every bus number (left of its bar, ending before it), and each
// generator's MW/MVAR texts right of its circle when that scale shows them (symbols drawn at the
// network's symbol scale). The number's offset is the detail window's at its default size.
std::vector<std::pair<std::string, Box>> text_boxes(float s) {
  std::vector<std::pair<std::string, Box>> out;
  const float offset_px = look::detail_number_offset_px * windW / max_coord[0];
  const float f = symbol_scale_for(Gbus.data(), bus_num);
  for (int i = 0; i < bus_num; ++i) {
    const float* b = Gbus[i].bar;
    const std::string number = std::to_string(named_bus_number(i));  // as the viewer shows it
    float w = number.size() * look::digit_width_px / s;
    float left = b[0] - std::max(offset_px / s, w);
    float base = b[1] - look::number_drop * f;
    out.push_back({"number of bus " + number, {left, base, left + w, base + look::digit_height_px / s}});
    if (s * f >= look::generator_text_min_scale && (bus[i].type == 2 || bus[i].type == 3)) {
      const Bus_Graphic& g = Gbus[i];
      float cx = g.gen_x, cy = g.gen_y + look::generator_circle_y * f;
      float x0 = cx + look::generator_circle_radius * f + look::generator_text_gap_px / s;
      out.push_back({"generator texts of bus " + number,
                     {x0, cy + (2 - look::generator_text_line_px) / s, x0 + (look::generator_text_width_px - 6) / s,
                      cy + (2 + look::digit_height_px + 1) / s}});
    }
  }
  return out;
}

float median_bar_length() {
  std::vector<float> length;
  for (int i = 0; i < bus_num; ++i) length.push_back(Gbus[i].bar[2] - Gbus[i].bar[0]);
  std::nth_element(length.begin(), length.begin() + length.size() / 2, length.end());
  return length[length.size() / 2];
}

class Readable : public ::testing::TestWithParam<const char*> {};

// At the zoom where bars are about 40 px long: lines running side by side at least 4 px apart, and
// no bus number crossed by a line; and at the zoom where generator texts first show (bars longer
// still), no bus number or generator text crossed either.
TEST_P(Readable, LinesApartAndTextsClearWhereBarsAre40Px) {
  import_and_lay_out(GetParam());
  const float s = 40 / median_bar_length();
  const float texts_show = look::generator_text_min_scale / symbol_scale_for(Gbus.data(), bus_num);
  std::vector<Segment> segs = branch_segments();
  std::string examples;
  EXPECT_EQ(close_pairs(segs, s, 4, &examples), 0) << examples;
  int generator_texts = 0;
  for (float zoom : {s, std::max(s, texts_show)}) {
    int crossed = 0;
    std::string first;
    for (const auto& text : text_boxes(zoom)) {
      generator_texts += text.first.rfind("generator", 0) == 0;
      for (const Segment& g : segs) {
        if (!text.second.meets({g.x1, g.y1, g.x2, g.y2})) continue;
        if (crossed++ < 3) first += " " + text.first + " by branch " + std::to_string(g.branch) + ";";
        break;
      }
    }
    EXPECT_EQ(crossed, 0) << "at " << zoom << " px per unit:" << first;
  }
  EXPECT_GT(generator_texts, 0);
}

// The measure itself: two lines 3 px apart side by side, and a line through a bus number, count.
TEST(Readable, TheMeasureSeesCloseLinesAndCrossedTexts) {
  std::vector<Segment> segs = {{0, 0, 10, 100, 10}, {1, 50, 13, 150, 13}, {2, 200, 10, 300, 10}, {3, 0, 11, 0, 90}};
  std::string examples;
  EXPECT_EQ(close_pairs(segs, 1, 4, &examples), 1) << examples;  // 0 and 1 overlap; 2 only meets 0's line
  EXPECT_EQ(close_pairs(segs, 2, 4, &examples), 0);
  Box number{-10, 20, 10, 27};
  EXPECT_TRUE(number.meets({segs[3].x1, segs[3].y1, segs[3].x2, segs[3].y2}));
}

INSTANTIATE_TEST_SUITE_P(Cases, Readable,
                         ::testing::Values("case14.m", "case118.m", "synthetic300", "case2383wp.m",
                                           "case_ACTIVSg2000.m"),
                         [](const auto& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// ---- the map from coordinates ---------------------------------------------------------------------

namespace map_layout {

using Rows = std::map<int, std::pair<double, double>>;

// RTS-GMLC's buses by longitude (x) and latitude (y), from its bus file as it comes.
Rows rts_coordinates() {
  std::string csv = case_text("RTS-GMLC.bus.csv");
  std::string rows;
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);  // the header: Bus ID, ..., lat, lng
  while (std::getline(lines, line)) {
    std::vector<std::string> cells;
    std::stringstream fields(line);
    for (std::string c; std::getline(fields, c, ',');) cells.push_back(c);
    if (cells.size() >= 15) rows += cells[0] + "," + cells[14] + "," + cells[13] + "\n";
  }
  return read_coordinates_csv(rows, "RTS-GMLC coordinates");
}

// Imports a case and lays it out as a map of the rows (file bus number -> x, y); *moved counts the
// buses the layout moved.
void import_map(const std::string& name, const Rows& rows, int* moved = nullptr) {
  Dc_Network net = build_dc_network(read_case(case_text(name)));
  Bus_Coordinates c = coordinates_for(net, rows, "coords.csv");
  fill_network_tables(net, builtin_day());
  std::string error;
  ASSERT_TRUE(layout_network(&error, &c, "layout test", moved)) << error;
}

// Where the rows put each bus (by table row), scaled as the map's scale says: one scale for both
// axes into the extent less map_margin, centred.
std::vector<std::pair<double, double>> scaled_places(const Rows& rows) {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const auto& r : rows) {
    x0 = std::min(x0, r.second.first);
    x1 = std::max(x1, r.second.first);
    y0 = std::min(y0, r.second.second);
    y1 = std::max(y1, r.second.second);
  }
  const double w = max_coord[0] - 2.0 * map_margin, h = max_coord[1] - 2.0 * map_margin;
  const double s = std::min(w / (x1 - x0), h / (y1 - y0));
  std::vector<std::pair<double, double>> out(bus_num);
  for (int i = 0; i < bus_num; ++i) {
    const auto& r = rows.at(named_bus_number(i));
    out[i] = {map_margin + (w - (x1 - x0) * s) / 2 + (r.first - x0) * s,
              map_margin + (h - (y1 - y0) * s) / 2 + (r.second - y0) * s};
  }
  return out;
}

// The bar as the detail view draws it: its length, and half its width (3 px times the zoom and
// the symbol scale, at zoom 1 where the diagram fills the default window) on each side.
Box drawn_bar(int i) {
  const float* b = Gbus[i].bar;
  const float half = 0.5f * look::bar_width_px * symbol_scale_for(Gbus.data(), bus_num) * max_coord[0] / windW;
  return {std::min(b[0], b[2]) - half, b[1] - half, std::max(b[0], b[2]) + half, b[1] + half};
}

// What every map must be: bars inside the diagram, none over another or under another bus's
// symbols; every branch a straight line from its tap end's bar to its z end's (a transformer
// with its symbol on a short leg out of the tap end's bar), its marker on it.
void expect_a_readable_map() {
  const float f = symbol_scale_for(Gbus.data(), bus_num);
  for (int i = 0; i < bus_num; ++i) {
    const float* b = Gbus[i].bar;
    ASSERT_TRUE(std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2])) << "bus " << i + 1;
    EXPECT_EQ(b[1], b[3]) << "bus " << i + 1 << " is not horizontal";
    EXPECT_LT(b[0], b[2]) << "bus " << i + 1 << " is a dot";
    EXPECT_GE(b[0], 0) << "bus " << i + 1;
    EXPECT_LE(b[2], max_coord[0]) << "bus " << i + 1;
    EXPECT_GE(b[1], 0) << "bus " << i + 1;
    EXPECT_LE(b[1], max_coord[1]) << "bus " << i + 1;
  }
  int overlaps = 0;
  for (int i = 0; i < bus_num; ++i)
    for (int j = 0; j < bus_num; ++j) {
      if (i == j) continue;
      if (i < j && drawn_bar(i).meets(drawn_bar(j)) && overlaps++ < 5)
        ADD_FAILURE() << "buses " << i + 1 << " and " << j + 1 << " overlap";
      const Bus_Graphic& g = Gbus[i];
      if (bus[i].type == 2 || bus[i].type == 3) {
        EXPECT_FALSE(Box({g.gen_x - 6.5f * f, g.gen_y + 2.5f * f, g.gen_x + 6.5f * f, g.gen_y + 34.5f * f})
                         .meets(drawn_bar(j)))
            << "the generator of bus " << i + 1 << " meets bus " << j + 1;
      }
      if (bus[i].load_mw > 0 || bus[i].shunt_b > 0) {
        float x = bus[i].load_mw > 0 ? g.load_x : g.shunt_x;
        EXPECT_FALSE(Box({x - 1.5f * f, g.load_y - 21.5f * f, x + 1.5f * f, g.load_y - 2.5f * f}).meets(drawn_bar(j)))
            << "a load or shunt of bus " << i + 1 << " meets bus " << j + 1;
      }
    }
  EXPECT_EQ(overlaps, 0);
  for (int k = 0; k < branch_num; ++k) {
    const Branch_Graphic& g = Gbranch[k];
    const int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    const bool transformer = branch[k].type != 0;
    ASSERT_EQ(g.npoints, transformer ? 5 : 2) << "branch " << k;
    EXPECT_TRUE(on_bar(a, g.points[0][0], g.points[0][1])) << "branch " << k << " does not leave bus " << a + 1;
    EXPECT_TRUE(on_bar(b, g.points[g.npoints - 1][0], g.points[g.npoints - 1][1]))
        << "branch " << k << " does not reach bus " << b + 1;
    if (transformer) {
      EXPECT_EQ(g.points[1][0], g.points[0][0]) << "branch " << k << ": the leg is upright";
      EXPECT_EQ(g.points[2][0], g.points[1][1] > g.points[0][1] ? -1 : -2) << "branch " << k;
      EXPECT_EQ(g.points[3][0], g.points[0][0]) << "branch " << k << ": the symbol is upright";
    }
    std::vector<std::pair<float, float>> v = drawn(k);
    double nearest = 1e9;
    for (size_t p = 1; p < v.size(); ++p) {
      double x1 = v[p - 1].first, y1 = v[p - 1].second, x2 = v[p].first, y2 = v[p].second;
      double dx = x2 - x1, dy = y2 - y1, len = dx * dx + dy * dy;
      double t = len > 0 ? std::max(0.0, std::min(1.0, ((g.marker_x - x1) * dx + (g.marker_y - y1) * dy) / len)) : 0;
      nearest = std::min(nearest, std::hypot(x1 + t * dx - g.marker_x, y1 + t * dy - g.marker_y));
    }
    EXPECT_LT(nearest, 0.01) << "branch " << k << ": marker off the line";
  }
}

// RTS-GMLC by longitude and latitude: its three areas where they lie (area 3 west of the others,
// area 2 north of area 1), and every bus at its scaled place, but where its bar would crowd a
// neighbour's (a substation's buses a few hundred metres apart): there only, the buses stand a
// little apart, within two bars' lengths of their places.
TEST(Map, RtsGmlcReadsAsItsMap) {
  const Rows rows = rts_coordinates();
  int moved = 0;
  import_map("RTS-GMLC.RAW", rows, &moved);
  ASSERT_EQ(bus_num, 73);
  expect_a_readable_map();
  const auto place = scaled_places(rows);
  int in_place = 0;
  for (int i = 0; i < bus_num; ++i) {
    const float* b = Gbus[i].bar;
    const double length = b[2] - b[0], off = std::hypot((b[0] + b[2]) / 2 - place[i].first, b[1] - place[i].second);
    double nearest = 1e300;
    for (int j = 0; j < bus_num; ++j)
      if (j != i) nearest = std::min(nearest, std::hypot(place[j].first - place[i].first, place[j].second - place[i].second));
    if (nearest > 3 * length) {
      EXPECT_LT(off, 1e-3) << "bus " << named_bus_number(i) << " is alone but moved";
    }
    EXPECT_LT(off, 2 * length) << "bus " << named_bus_number(i) << " moved far from its place";
    in_place += off < 1e-3;
  }
  EXPECT_EQ(in_place + moved, bus_num);
  EXPECT_GT(in_place, bus_num / 2);
  double mean_x[4] = {}, mean_y[4] = {};
  int count[4] = {};
  for (int i = 0; i < bus_num; ++i) {
    const int area = named_bus_number(i) / 100;
    ASSERT_TRUE(area >= 1 && area <= 3) << named_bus_number(i);
    mean_x[area] += (Gbus[i].bar[0] + Gbus[i].bar[2]) / 2 / 24;
    mean_y[area] += Gbus[i].bar[1] / 24;
    ++count[area];
  }
  EXPECT_LT(mean_x[3], mean_x[1]);
  EXPECT_LT(mean_x[3], mean_x[2]);
  EXPECT_GT(mean_y[2], mean_y[1]);
}

// Coordinates as users have them, awkward ones too: every bus of a substation at one place, all
// buses on one line, only the swing bus given, values at the ends of what the tables hold, a
// dense knot beside two far buses. Each still makes a readable map, and the same file the same
// diagram.
TEST(Map, AwkwardCoordinatesStillMakeAReadableMap) {
  struct Case {
    const char* name;
    const char* file;
    std::function<bool(int, int, double*, double*)> where;  // row, file bus number -> x, y; false: no row
  };
  const Case cases[] = {
      {"all at one place", "case14.m", [](int, int, double* x, double* y) { *x = *y = 5; return true; }},
      {"on one line", "case14.m", [](int i, int, double* x, double* y) { *x = i; *y = 0; return true; }},
      {"only the first", "case14.m", [](int i, int, double* x, double* y) { *x = *y = 1; return i == 0; }},
      {"ends of a float", "case14.m",
       [](int i, int, double* x, double* y) { *x = i % 2 ? 3e38 : -3e38; *y = i % 3 ? -3e38 : 3e38; return true; }},
      {"a knot and two far", "case118.m",
       [](int i, int, double* x, double* y) {
         *x = i < 2 ? i * 1000.0 : 500 + 1e-9 * i;
         *y = i < 2 ? 0 : 1e-9 * (i % 7);
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill_network_tables(build_dc_network(read_case(case_text(c.file))), builtin_day());
    Rows rows;
    for (int i = 0; i < bus_num; ++i) {
      double x, y;
      if (c.where(i, named_bus_number(i), &x, &y)) rows[named_bus_number(i)] = {x, y};
    }
    import_map(c.file, rows);
    expect_a_readable_map();
    std::vector<Bus_Graphic> buses(Gbus.begin(), Gbus.begin() + bus_num);
    std::vector<Branch_Graphic> branches(Gbranch.begin(), Gbranch.begin() + branch_num);
    import_map(c.file, rows);
    EXPECT_EQ(std::memcmp(buses.data(), Gbus.data(), sizeof(Bus_Graphic) * bus_num), 0);
    EXPECT_EQ(std::memcmp(branches.data(), Gbranch.data(), sizeof(Branch_Graphic) * branch_num), 0);
  }
}

}  // namespace map_layout

}  // namespace
