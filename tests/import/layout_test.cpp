// The automatic one-line diagram of imported networks: bars apart, branches orthogonal, within the
// area and the table's 10 vertices, symbols and markers where they belong; readable in the overview.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "import/case_file.h"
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

}  // namespace
