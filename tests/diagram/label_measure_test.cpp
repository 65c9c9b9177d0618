// The detail view's labels on networks of real size, read from what a real window drew: at zoom 2
// and at the zoom "f" finds a bus at (its bar about 80 px long), no two labels (pie percentages,
// the outage under each in the N-1 view, bus numbers, generator texts) overlap, none crosses a
// symbol (bar, equipment, pie, transformer), and where labels crowd the highest loading keeps its
// own. Symbols are taken from the tables as the diagram draws them, texts from the window's
// feedback: the measure does not ask the placement where it put anything.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/diagram/case_network.h"
#include "diagram/detail.h"
#include "diagram/frame.h"
#include "diagram/look.h"
#include "diagram/picture_cache.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "security/n1.h"
#include "tests/diagram/feedback.h"
#include "tests/support/network.h"

namespace {

constexpr int kW = 891, kH = 630;  // the detail window's default size

struct Box {
  float x0, y0, x1, y1;
  // Whether the two meet where the window shows them.
  bool meets(const Box& o) const {
    const float l = std::max({x0, o.x0, 0.0f}), r = std::min({x1, o.x1, static_cast<float>(kW)});
    const float b = std::max({y0, o.y0, 0.0f}), t = std::min({y1, o.y1, static_cast<float>(kH)});
    return l < r && b < t;
  }
};

struct Symbol {
  Box box;
  std::string what;
};

// A view of the diagram at zoom z about (cx, cy): z times the scale that fits the whole diagram.
struct View {
  float left, bottom, ppu;
  float rect[4];
  float px(float x) const { return (x - left) * ppu; }
  float py(float y) const { return (y - bottom) * ppu; }
  // A box in diagram units to pixels, grown by pad pixels (pad_y up and down when given).
  Box box(float x0, float y0, float x1, float y1, float pad = 0, float pad_y = -1) const {
    if (pad_y < 0) pad_y = pad;
    return {px(std::min(x0, x1)) - pad, py(std::min(y0, y1)) - pad_y, px(std::max(x0, x1)) + pad,
            py(std::max(y0, y1)) + pad_y};
  }
};

View look_at(float z, float cx, float cy) {
  View v;
  v.ppu = z * std::min(kW / max_coord[0], kH / max_coord[1]);
  v.left = cx - kW / 2.0f / v.ppu;
  v.bottom = cy - kH / 2.0f / v.ppu;
  v.rect[0] = v.left;
  v.rect[1] = v.bottom;
  v.rect[2] = v.left + kW / v.ppu;
  v.rect[3] = v.bottom + kH / v.ppu;
  use_window(kW, kH);
  set_view(v.rect[0], v.rect[2], v.rect[1], v.rect[3]);
  zf = z;
  return v;
}

bool in_view(const View& v, int k) {
  const Branch_Graphic& g = Gbranch[k];
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int p = 0; p < g.npoints; ++p) {
    if (!(g.points[p][0] > 0)) continue;
    x0 = std::min(x0, g.points[p][0]);
    x1 = std::max(x1, g.points[p][0]);
    y0 = std::min(y0, g.points[p][1]);
    y1 = std::max(y1, g.points[p][1]);
  }
  return x1 >= v.rect[0] && x0 <= v.rect[2] && y1 >= v.rect[1] && y0 <= v.rect[3];
}

float shown_loading(int k) { return n1_view ? n1_dsp[k].worst_percent[horario] : branch_dsp[k].percent[horario]; }

// The symbols the detail view draws in v, by the symbols' own geometry (in units of the symbol
// scale): bars, generators, loads, susceptances where equipment is readable, pies of the branches
// overloaded at the hour, transformer zigzags. Each stroke a pixel wide.
std::vector<Symbol> symbols(const View& v) {
  const float s = symbol_scale, half_line = 0.5f;
  const bool equipment = 20 * s * v.ppu >= 3;
  std::vector<Symbol> out;
  std::vector<char> bus_drawn(bus_num, 0);
  for (int k = 0; k < branch_num; ++k) {
    if (!in_view(v, k)) continue;
    const Branch_Graphic& g = Gbranch[k];
    bus_drawn[branch[k].tap_bus - 1] = bus_drawn[branch[k].z_bus - 1] = 1;
    if (shown_loading(k) > carregamento_overload) {
      const float r = std::max(look::pie_radius * s, 3 / v.ppu);
      out.push_back({v.box(g.marker_x - r, g.marker_y - r, g.marker_x + r, g.marker_y + r, half_line),
                     "the pie of branch " + std::to_string(k)});
    }
    for (int p = 1; p < g.npoints; ++p) {
      const float code = g.points[p][0];
      if (code > 0 || !(g.points[p - 1][0] > 0)) continue;
      const float x = g.points[p - 1][0], y = g.points[p - 1][1], d = code == -1 || code == -3 ? 10 * s : -10 * s;
      const std::string what = "the transformer of branch " + std::to_string(k);
      if (code == -1 || code == -2) out.push_back({v.box(x - 6 * s, y, x + 6 * s, y + d, half_line), what});
      else out.push_back({v.box(x, y - 6 * s, x + d, y + 6 * s, half_line), what});
    }
  }
  for (int i = 0; i < bus_num; ++i) {
    if (!bus_drawn[i]) continue;
    const float* b = Gbus[i].bar;
    const float half = 0.5f * std::max(1.0f, 3 * zf * s);
    const std::string of = " of bus row " + std::to_string(i);
    out.push_back({v.box(b[0], b[1], b[2], b[3], 0, half), "the bar" + of});  // a wide line widens across
    if (!equipment) continue;
    const Bus_Graphic& g = Gbus[i];
    if (bus[i].type == 2 || bus[i].type == 3) {
      EXPECT_EQ(g.gen_dir, 1) << "an imported generator stands up";
      out.push_back({v.box(g.gen_x, g.gen_y, g.gen_x, g.gen_y + 15 * s, half_line), "the generator" + of});
      out.push_back({v.box(g.gen_x - 5.5f * s, g.gen_y + 15 * s, g.gen_x + 5.5f * s, g.gen_y + 26 * s, half_line),
                     "the generator" + of});
      out.push_back({v.box(g.gen_x - 6.5f * s, g.gen_y + 26 * s, g.gen_x + 5 * s, g.gen_y + 34.5f * s, half_line),
                     "the generator" + of});
    }
    if (bus[i].load_mw > 0) {
      out.push_back({v.box(g.load_x, g.load_y - 20 * s, g.load_x, g.load_y, half_line), "the load" + of});
      out.push_back({v.box(g.load_x - 1.5f * s, g.load_y - 20 * s, g.load_x + 1.5f * s, g.load_y - 14 * s, half_line),
                     "the load" + of});
    }
    if (bus[i].shunt_b > 0) {
      out.push_back({v.box(g.shunt_x, g.shunt_y - 20 * s, g.shunt_x, g.shunt_y, half_line), "the shunt" + of});
      out.push_back({v.box(g.shunt_x - 1.5f * s, g.shunt_y - 21.5f * s, g.shunt_x + 1.5f * s, g.shunt_y - 14 * s,
                           half_line),
                     "the shunt" + of});
    }
  }
  return out;
}

struct Text {
  std::string text;
  Box ink;  // the glyphs: from the raster position's pixel, the advance less a column, 8 rows up
};

// The texts the detail view drew in v, found glyph for glyph in the window's feedback: each text
// of the frame whose first glyph stands in the window shows all its glyphs, in order; after them
// only the N-1 legend's, in its strip at the top.
std::vector<Text> drawn_texts(const View& v) {
  const Captured c = capture([] { Plot_Detail(); });
  std::vector<Text> out;
  size_t glyph = 0;
  for (const Frame_Text& t : last_frame_texts()) {
    if (glyph < c.bitmaps.size() && near(c.bitmaps[glyph].x, c.bitmaps[glyph].y, t.x, t.y, 0.5f / v.ppu)) {
      glyph += t.text.size();
      const float x = std::floor(v.px(t.x)), y = std::floor(v.py(t.y));
      const float w = static_cast<float>(glutBitmapLength(t.font, reinterpret_cast<const unsigned char*>(t.text.c_str())));
      out.push_back({t.text, {x, y, x + w - 1, y + 8}});
    } else {
      EXPECT_FALSE(v.px(t.x) >= 0 && v.px(t.x) < kW && v.py(t.y) >= 0 && v.py(t.y) < kH)
          << "\"" << t.text << "\" in the window but not drawn";
    }
  }
  for (; glyph < c.bitmaps.size(); ++glyph)
    EXPECT_GT(v.py(c.bitmaps[glyph].y), kH - look::legend_strip_px) << "a glyph of no text";
  return out;
}

bool ends_with(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

struct Kinds {
  int pies = 0, outages = 0, numbers = 0, generators = 0;
};

// The measure: texts apart from each other and from the symbols; what kinds of label were drawn.
Kinds expect_readable(const View& v) {
  const std::vector<Text> texts = drawn_texts(v);
  const std::vector<Symbol> shapes = symbols(v);
  Kinds kinds;
  int crowded = 0, crossed = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::string& t = texts[i].text;
    kinds.pies += ends_with(t, "%");
    kinds.outages += t.rfind("out ", 0) == 0;
    kinds.generators += ends_with(t, " MVAR");
    kinds.numbers += t.find_first_not_of("0123456789") == std::string::npos;
    for (size_t j = i + 1; j < texts.size(); ++j)
      if (texts[i].ink.meets(texts[j].ink) && crowded++ < 5)
        ADD_FAILURE() << "\"" << t << "\" over \"" << texts[j].text << "\" at " << texts[i].ink.x0 << ", "
                      << texts[i].ink.y0;
    for (const Symbol& s : shapes)
      if (texts[i].ink.meets(s.box)) {
        if (crossed++ < 5)
          ADD_FAILURE() << "\"" << t << "\" at " << texts[i].ink.x0 << ", " << texts[i].ink.y0 << " crosses " << s.what
                        << " at " << s.box.x0 << ", " << s.box.y0 << " .. " << s.box.x1 << ", " << s.box.y1;
        break;
      }
  }
  EXPECT_EQ(crowded, 0);
  EXPECT_EQ(crossed, 0);
  return kinds;
}

// The network of that many buses in the tables with its day solved; the bus to find: a generator
// whose bar is as long as most (at its finding zoom the generator texts show), the best-connected
// of them.
int network_of(int buses) {
  if (!load_case_network(buses)) return -1;
  loadflow_forget_factor();
  n1_forget();
  for (int h = 0; h < HOURS; ++h) support::run_hour(h);
  std::vector<int> degree(bus_num, 0);
  for (int k = 0; k < branch_num; ++k) {
    ++degree[branch[k].tap_bus - 1];
    ++degree[branch[k].z_bus - 1];
  }
  const float usual = symbol_scale * full_size_bar;  // the median bar
  int found = -1;
  for (int i = 0; i < bus_num; ++i) {
    const float length = Gbus[i].bar[2] - Gbus[i].bar[0];
    if ((bus[i].type == 2 || bus[i].type == 3) && std::fabs(length - usual) < 0.01f * usual &&
        (found < 0 || degree[i] > degree[found]))
      found = i;
  }
  return found;
}

struct Case {
  int buses;
  int n1;    // the N-1 view, the outage under each percentage
  int hour;
};

class Labels : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override {
    set_picture_caching(true);
    carregamento_overload = 70.0f;
    detail_visible_coords = nullptr;
    support::new_network();
  }
};

TEST_P(Labels, NoneOverAnotherOrASymbolAtZoom2AndAtTheFindingZoom) {
  const Case c = GetParam();
  const int found = network_of(c.buses);
  ASSERT_GE(found, 0);
  if (c.n1) n1_update();  // the day's screening, as the N-1 view shows it once stored
  set_picture_caching(false);
  show_interval = 1;
  horario = c.hour;
  current_circuit = 3;
  info = 1;
  flow_arrows = 0;
  n1_view = c.n1;
  // The synthetic network's balanced day loads no branch to 70 %: there the half of the branches
  // loaded most at the hour count as overloaded ("Change Constraints"), so that pies crowd the view.
  if (c.buses == 13659) {
    std::vector<float> loadings;
    for (int k = 0; k < branch_num; ++k) loadings.push_back(shown_loading(k));
    std::nth_element(loadings.begin(), loadings.begin() + branch_num / 2, loadings.end());
    carregamento_overload = loadings[branch_num / 2];
  }

  // Zoom 2 on the middle of the diagram, as a click on the overview's middle opens it.
  View v = look_at(2, max_coord[0] / 2, max_coord[1] / 2);
  detail_visible_coords = v.rect;
  // So dense at zoom 2 that labels find room only where the bars leave some.
  Kinds at2 = expect_readable(v);
  EXPECT_GT(at2.pies, 5);
  if (c.n1) {
    EXPECT_EQ(at2.outages, at2.pies);
  }

  // The finding zoom on the best-connected generator: its bar about 80 px long.
  const float* b = Gbus[found].bar;
  const float fit = std::min(kW / max_coord[0], kH / max_coord[1]);
  v = look_at(80 / ((b[2] - b[0]) * fit), (b[0] + b[2]) / 2, b[1]);
  detail_visible_coords = v.rect;
  Kinds found_at = expect_readable(v);
  EXPECT_GT(found_at.numbers, 0);
  EXPECT_GT(found_at.generators, 0);
}

INSTANTIATE_TEST_SUITE_P(Networks, Labels,
                         ::testing::Values(Case{13659, 0, 18}, Case{13659, 0, 4}, Case{2383, 1, 18}),
                         [](const auto& info) {
                           return std::to_string(info.param.buses) + (info.param.n1 ? "_N1" : "") + "_hour" +
                                  std::to_string(info.param.hour);
                         });

}  // namespace
