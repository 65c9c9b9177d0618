// Layout of the bundled network: eight regions around a 138 kV backbone across the middle.
//
// Sections: region frames | region specs | building one region | backbone and ties | sample_plan.
//
// Four regions sit above the diagram's middle line and four below it, mirrored, so that every
// region's 138 kV substation faces the middle, where the backbone ladder joins them. Going away from
// the middle each region has: its 138 kV plants, the 138 kV bar, the 138/69 kV transformer, a long
// 69 kV bar, three 69 kV substations, their 69/11 kV transformers and 11 kV bars, and radial 11 kV
// feeders. All drawing is in region-local units (u across, v away from the middle line).
#include <cstdint>
#include <string>

#include "data/generator/sample_plan.h"

namespace {

// ---- region frames ------------------------------------------------------------------------------

const float MIDDLE = 882;  // y of the line the two rows of regions mirror about
const float WIDTH = 611;   // one region's share of the 2444-unit diagram width

enum Dir { UP, DOWN, RIGHT, LEFT };  // local: UP = away from the middle line

struct Frame {
  float x0;
  bool below;  // the lower row, drawn mirrored
  float x(float u) const { return x0 + u; }
  float y(float v) const { return below ? MIDDLE - v : MIDDLE + v; }
  Dir global(Dir d) const { return below && d == UP ? DOWN : below && d == DOWN ? UP : d; }
  int symbol_code(Dir d) const { return 1 + global(d); }                 // 1 up, 2 down, 3 right, 4 left
  float transformer_code(Dir d) const { return -1.0f - global(d); }      // -1 up ... -4 left
};

// ---- region specs -------------------------------------------------------------------------------

struct Gen_Spec {
  int number = 0;  // required bus number, 0 = any
  float mw = 0;    // 0 = no generator
};

struct Feeder_Gen {
  int column, side, position;  // side 0 left, 1 right; position 0 nearest the 11 kV bar
  Gen_Spec gen;
};

struct Region_Spec {
  const char* name = "";
  int column = 0;
  bool below = false;
  Gen_Spec plant, plant2;  // 138 kV plants left / right below the substation
  bool swing = false;      // plant is the network's swing bus
  Gen_Spec plant69;        // 69 kV plant right of the 69 kV bar
  bool customer69 = false; // 69 kV industrial customer left of the 69 kV bar
  float substation_load = 0;
  int feeders[3][2] = {};  // 11 kV buses on the left / right feeder of each 69 kV substation
  Gen_Spec station_gen[3] = {};  // generator on a 69 kV substation bar
  bool station_shunt[3] = {false, false, false};
  std::vector<Feeder_Gen> feeder_gens;
  std::vector<int> junctions;  // column * 100 + side * 10 + position: a bus drawn as a point
  double load_scale = 1;
};

Region_Spec region(const char* name, int column, bool below) {
  Region_Spec r;
  r.name = name;
  r.column = column;
  r.below = below;
  return r;
}

std::vector<Region_Spec> region_specs() {
  std::vector<Region_Spec> r(8);
  r[0] = region("ARVEN", 0, false);
  r[0].plant = {1, 300};
  r[0].swing = true;
  r[0].plant2 = {10, 500};
  r[0].plant69 = {6, 70};
  r[0].station_gen[0] = {16, 60};
  r[0].station_shunt[2] = true;
  r[0].feeders[0][0] = 2, r[0].feeders[0][1] = 2, r[0].feeders[1][0] = 2, r[0].feeders[1][1] = 2;
  r[0].feeders[2][0] = 3, r[0].feeders[2][1] = 0;
  r[0].junctions = {201};
  r[0].load_scale = 0.9;

  r[1] = region("BELMOR", 1, false);
  r[1].plant69 = {34, 15};
  r[1].customer69 = true;
  r[1].station_gen[0] = {32, 40};
  r[1].station_gen[2] = {42, 20};
  r[1].station_shunt[1] = true;
  r[1].feeders[0][0] = 3, r[1].feeders[0][1] = 2, r[1].feeders[1][0] = 2, r[1].feeders[1][1] = 2;
  r[1].feeders[2][0] = 2, r[1].feeders[2][1] = 1;
  r[1].feeder_gens = {{0, 0, 2, {27, 2.5f}}, {1, 1, 1, {31, 8}}, {2, 0, 1, {36, 2.5f}}};

  r[2] = region("CASTRO", 2, false);
  r[2].plant69 = {62, 25};
  r[2].customer69 = true;
  r[2].substation_load = 60;
  r[2].station_shunt[0] = true;
  r[2].feeders[0][0] = 2, r[2].feeders[0][1] = 3, r[2].feeders[1][0] = 3, r[2].feeders[1][1] = 2;
  r[2].feeders[2][0] = 1, r[2].feeders[2][1] = 1;
  r[2].junctions = {10};
  r[2].load_scale = 1.15;

  r[3] = region("DUNMER", 3, false);
  r[3].plant = {80, 500};
  r[3].plant69 = {77, 55};
  r[3].station_gen[1] = {87, 40};
  r[3].feeders[0][0] = 2, r[3].feeders[0][1] = 2, r[3].feeders[1][0] = 3, r[3].feeders[1][1] = 1;
  r[3].feeders[2][0] = 2, r[3].feeders[2][1] = 2;
  r[3].junctions = {100};

  r[4] = region("ELSTON", 3, true);
  r[4].plant = {89, 300};
  r[4].plant2 = {100, 230};
  r[4].customer69 = true;
  r[4].station_gen[0] = {99, 40};
  r[4].station_gen[2] = {104, 35};
  r[4].feeders[0][0] = 2, r[4].feeders[0][1] = 2, r[4].feeders[1][0] = 2, r[4].feeders[1][1] = 2;
  r[4].feeders[2][0] = 2, r[4].feeders[2][1] = 1;
  r[4].feeder_gens = {{1, 0, 1, {103, 6}}, {1, 1, 0, {105, 15}}};

  r[5] = region("FAROE", 2, true);
  r[5].plant69 = {116, 80};
  r[5].customer69 = true;
  r[5].substation_load = 45;
  r[5].station_shunt[2] = true;
  r[5].feeders[0][0] = 3, r[5].feeders[0][1] = 1, r[5].feeders[1][0] = 2, r[5].feeders[1][1] = 2;
  r[5].feeders[2][0] = 2, r[5].feeders[2][1] = 2;
  r[5].junctions = {0};

  r[6] = region("GRANBY", 1, true);
  r[6].plant69 = {0, 30};
  r[6].customer69 = true;
  r[6].feeders[0][0] = 2, r[6].feeders[0][1] = 2, r[6].feeders[1][0] = 3, r[6].feeders[1][1] = 2;
  r[6].feeders[2][0] = 2, r[6].feeders[2][1] = 1;
  r[6].load_scale = 1.1;

  r[7] = region("HOLT", 0, true);
  r[7].customer69 = true;
  r[7].substation_load = 80;
  r[7].station_shunt[1] = true;
  r[7].feeders[0][0] = 3, r[7].feeders[0][1] = 2, r[7].feeders[1][0] = 2, r[7].feeders[1][1] = 2;
  r[7].feeders[2][0] = 2, r[7].feeders[2][1] = 2;
  r[7].junctions = {200};
  return r;
}

// ---- building one region ------------------------------------------------------------------------

// A fixed-seed generator of load sizes, the same on every machine.
struct Draw {
  uint32_t state = 176;
  double next() {  // in [0, 1)
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
  }
  float mw(double low, double high, double scale) {  // rounded to 0.1 MW
    double v = (low + (high - low) * next()) * scale;
    return static_cast<float>(static_cast<long>(v * 10 + 0.5) / 10.0);
  }
};

struct Builder {
  Plan plan;
  Draw draw;

  int bus(const Frame& f, Level level, int region, std::string name, float u1, float v1, float u2, float v2) {
    Plan_Bus b;
    b.level = level;
    b.region = region;
    b.name = name.substr(0, 12);
    b.bar[0] = f.x(u1), b.bar[1] = f.y(v1), b.bar[2] = f.x(u2), b.bar[3] = f.y(v2);
    // The label sits left of the first end: make it the left (or lower) one.
    if (b.bar[2] < b.bar[0] || (b.bar[2] == b.bar[0] && b.bar[3] < b.bar[1])) {
      std::swap(b.bar[0], b.bar[2]);
      std::swap(b.bar[1], b.bar[3]);
    }
    plan.buses.push_back(b);
    return static_cast<int>(plan.buses.size()) - 1;
  }
  Plan_Symbol symbol(const Frame& f, Dir d, float u, float v) { return {f.symbol_code(d), f.x(u), f.y(v)}; }
  void generator(int b, const Frame& f, Dir d, float u, float v, Gen_Spec g) {
    Plan_Bus& pb = plan.buses[b];
    pb.type = 2;
    pb.gen_mw = g.mw;
    pb.pinned = g.number;
    pb.gen = symbol(f, d, u, v);
  }
  void load(int b, const Frame& f, Dir d, float u, float v, float mw) {
    plan.buses[b].load_mw = mw;
    plan.buses[b].load = symbol(f, d, u, v);
  }
  void shunt(int b, const Frame& f, Dir d, float u, float v, float b_pu) {
    plan.buses[b].shunt_b = b_pu;
    plan.buses[b].shunt = symbol(f, d, u, v);
  }
  // An orthogonal line through local points of one frame.
  void line(int from, int to, int circuit, const Frame& f, std::vector<Plan_Point> local) {
    Plan_Branch br{from, to, circuit, false, {}};
    for (const Plan_Point& p : local) br.points.push_back({f.x(p.x), f.y(p.y)});
    plan.branches.push_back(br);
  }
  // A line through points already in diagram units.
  void line_abs(int from, int to, int circuit, std::vector<Plan_Point> points) {
    plan.branches.push_back({from, to, circuit, false, points});
  }
  // A transformer going UP at u: from the bar at v_from, symbol at v_symbol, to the bar at v_to.
  void transformer(int from, int to, int circuit, const Frame& f, float u, float v_from, float v_symbol, float v_to) {
    Plan_Branch br{from, to, circuit, true, {}};
    br.points = {{f.x(u), f.y(v_from)},
                 {f.x(u), f.y(v_symbol)},
                 {f.transformer_code(UP), 0},
                 {f.x(u), f.y(v_symbol + 10)},
                 {f.x(u), f.y(v_to)}};
    plan.branches.push_back(br);
  }
};

// Bus ids of a region that the backbone and the ties between regions connect to.
struct Region_Ends {
  Frame frame;
  int substation;    // 138 kV bar
  int station[3];    // 69 kV substation bars
};

// Local positions (u across, v away from the middle line) of the region's parts.
const float SUB_V = 120, SUB_U1 = 150, SUB_U2 = 460;  // 138 kV bar
const float BAR69_V = 260;                            // long 69 kV bar
const float STATION_V = 380, FEEDER_BAR_V = 480;      // 69 kV substations, 11 kV bars
const float FEEDER_V0 = 590, FEEDER_DV = 110;         // 11 kV feeder buses
const float CENTRE[3] = {105, 305, 505};              // of the three 69 kV substations

Region_Ends build_region(Builder& b, const Region_Spec& s, int region) {
  Frame f{s.column * WIDTH, s.below};
  std::string n = s.name;
  double scale = s.load_scale;
  Region_Ends ends{f, 0, {0, 0, 0}};

  // 138 kV substation and plants.
  int sub = b.bus(f, KV138, region, n + " 138", SUB_U1, SUB_V, SUB_U2, SUB_V);
  ends.substation = sub;
  if (s.substation_load > 0) b.load(sub, f, UP, 455, SUB_V, static_cast<float>(s.substation_load));
  if (s.plant.mw > 0) {
    int p = b.bus(f, KV138, region, n + " G1", 200, 20, 200, 70);
    b.generator(p, f, LEFT, 200, 45, s.plant);
    if (s.swing) b.plan.buses[p].type = 3;
    b.line(p, sub, KV138, f, {{200, 45}, {260, 45}, {260, SUB_V}});
  }
  if (s.plant2.mw > 0) {
    int p = b.bus(f, KV138, region, n + " G2", 430, 20, 430, 70);
    b.generator(p, f, RIGHT, 430, 45, s.plant2);
    b.line(p, sub, KV138, f, {{430, 45}, {380, 45}, {380, SUB_V}});
  }

  // 69 kV: the long bar fed from the substation, the three substations and the extras at its ends.
  int bar69 = b.bus(f, KV69, region, n + " 69", 40, BAR69_V, 570, BAR69_V);
  b.transformer(sub, bar69, KV69, f, 230, SUB_V, 175, BAR69_V);
  for (int j = 0; j < 3; ++j) {
    float cu = CENTRE[j];
    int st = b.bus(f, KV69, region, n + " 69-" + std::to_string(j + 1), cu - 60, STATION_V, cu + 60, STATION_V);
    ends.station[j] = st;
    b.line(bar69, st, KV69, f, {{cu - 30, BAR69_V}, {cu - 30, STATION_V}});
    b.load(st, f, UP, cu - 55, STATION_V, b.draw.mw(30, 70, scale));
    if (s.station_gen[j].mw > 0) b.generator(st, f, RIGHT, cu + 60, STATION_V, s.station_gen[j]);
    if (s.station_shunt[j]) b.shunt(st, f, UP, cu + 45, STATION_V, 0.15f);
    if (j > 0) {
      float pu = CENTRE[j - 1];
      b.line(ends.station[j - 1], st, KV69, f,
             {{pu + 50, STATION_V}, {pu + 50, 340}, {cu - 50, 340}, {cu - 50, STATION_V}});
    }
  }
  if (s.customer69) {
    int c = b.bus(f, KV69, region, n + " IND", 40, 200, 120, 200);
    b.load(c, f, DOWN, 60, 200, b.draw.mw(35, 65, scale));
    b.line(c, bar69, KV69, f, {{100, 200}, {100, BAR69_V}});
  }
  if (s.plant69.mw > 0) {
    int p = b.bus(f, KV69, region, n + " G69", 545, 170, 545, 230);
    b.generator(p, f, RIGHT, 545, 200, s.plant69);
    b.line(p, bar69, KV69, f, {{545, 200}, {505, 200}, {505, BAR69_V}});
  }

  // 11 kV: a bar above each 69 kV substation and up to two radial feeders from it.
  for (int j = 0; j < 3; ++j) {
    float cu = CENTRE[j];
    std::string tag = n + " 11-" + std::to_string(j + 1);
    int fb = b.bus(f, KV11, region, tag, cu - 70, FEEDER_BAR_V, cu + 70, FEEDER_BAR_V);
    b.transformer(ends.station[j], fb, KV11, f, cu + 10, STATION_V, 415, FEEDER_BAR_V);
    for (int side = 0; side < 2; ++side) {
      float fx = side ? cu + 45 : cu - 45;
      int previous = fb;
      float pv = FEEDER_BAR_V;
      for (int k = 0; k < s.feeders[j][side]; ++k) {
        float v = FEEDER_V0 + k * FEEDER_DV;
        std::string name = n + " F" + std::to_string(j + 1) + (side ? "R" : "L") + std::to_string(k + 1);
        bool point = false;
        for (int code : s.junctions) point = point || code == j * 100 + side * 10 + k;
        int fbus = point ? b.bus(f, KV11, region, name, fx, v, fx, v) : b.bus(f, KV11, region, name, fx - 15, v, fx + 35, v);
        b.line(previous, fbus, KV11, f, {{fx, pv}, {fx, v}});
        if (!point) b.load(fbus, f, UP, fx + 20, v, b.draw.mw(4, 10, scale));
        for (const Feeder_Gen& g : s.feeder_gens)
          if (g.column == j && g.side == side && g.position == k) b.generator(fbus, f, UP, fx + 35, v, g.gen);
        previous = fbus;
        pv = v;
      }
    }
  }
  return ends;
}

// ---- backbone and ties --------------------------------------------------------------------------

// Two neighbouring substations of one row: down from the left bar, across, up to the right bar.
void backbone_across(Builder& b, const Region_Ends& l, const Region_Ends& r) {
  b.line_abs(l.substation, r.substation, KV138,
             {{l.frame.x(440), l.frame.y(SUB_V)}, {l.frame.x(440), l.frame.y(70)},
              {r.frame.x(170), r.frame.y(70)}, {r.frame.x(170), r.frame.y(SUB_V)}});
}

// The upper and lower substation of one column: straight across the middle line.
void backbone_down(Builder& b, const Region_Ends& up, const Region_Ends& down) {
  b.line_abs(up.substation, down.substation, KV138,
             {{up.frame.x(330), up.frame.y(SUB_V)}, {down.frame.x(330), down.frame.y(SUB_V)}});
}

// 69 kV tie from the last substation of one region to the first of its right-hand neighbour.
void tie69(Builder& b, const Region_Ends& l, const Region_Ends& r) {
  b.line_abs(l.station[2], r.station[0], KV69,
             {{l.frame.x(CENTRE[2] + 50), l.frame.y(STATION_V)}, {l.frame.x(CENTRE[2] + 50), l.frame.y(340)},
              {r.frame.x(CENTRE[0] - 50), r.frame.y(340)}, {r.frame.x(CENTRE[0] - 50), r.frame.y(STATION_V)}});
}

}  // namespace

// ---- sample_plan --------------------------------------------------------------------------------

Plan sample_plan() {
  Builder b;
  std::vector<Region_Spec> specs = region_specs();
  std::vector<Region_Ends> e;
  for (size_t r = 0; r < specs.size(); ++r) e.push_back(build_region(b, specs[r], static_cast<int>(r)));
  // Regions 0-3 run left to right along the top, 4-7 right to left along the bottom.
  backbone_across(b, e[0], e[1]);
  backbone_across(b, e[1], e[2]);
  backbone_across(b, e[2], e[3]);
  backbone_across(b, e[7], e[6]);
  backbone_across(b, e[6], e[5]);
  backbone_across(b, e[5], e[4]);
  backbone_down(b, e[0], e[7]);
  backbone_down(b, e[1], e[6]);
  backbone_down(b, e[2], e[5]);
  backbone_down(b, e[3], e[4]);
  tie69(b, e[0], e[1]);
  tie69(b, e[2], e[3]);
  tie69(b, e[6], e[5]);
  tie69(b, e[7], e[6]);
  return b.plan;
}
