// The sample network as drawn, before bus numbers are given out: buses, equipment, branches.
#pragma once

#include <string>
#include <vector>

// Voltage level of a bus; the same value is the circuit class of the level's lines.
enum Level { KV138 = 1, KV69 = 2, KV11 = 3 };

struct Plan_Symbol {
  int dir = 0;  // orientation code, 0 = no symbol
  float x = 0, y = 0;
};

struct Plan_Bus {
  Level level;
  int region;  // 0-based; area and zone are region + 1
  std::string name;
  int pinned = 0;  // bus number it must get, 0 = the next free one
  float bar[4] = {0, 0, 0, 0};
  int type = 0;  // 0 load bus, 2 generator, 3 swing
  float load_mw = 0, gen_mw = 0, shunt_b = 0;
  Plan_Symbol gen, load, shunt;
};

// A vertex; a transformer symbol code is stored as (code, 0).
struct Plan_Point {
  float x, y;
};

struct Plan_Branch {
  int from, to;  // indices into Plan::buses; from is the higher-voltage end of a transformer
  int circuit;
  bool transformer;
  std::vector<Plan_Point> points;
};

struct Plan {
  std::vector<Plan_Bus> buses;
  std::vector<Plan_Branch> branches;
};

// The bundled network's regions, substations, lines and equipment, laid out in diagram units.
Plan sample_plan();
