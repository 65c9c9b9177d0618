// The bundled 176-bus network in the tables: bus numbers, electrical data, drawing, day columns.
//
// Sections: bus numbers | buses | branches | build_sample_network.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/generator/capacities.h"
#include "data/generator/day_columns.h"
#include "data/generator/networks.h"
#include "data/generator/sample_plan.h"
#include "model/state.h"

namespace {

// ---- bus numbers --------------------------------------------------------------------------------

// Pinned buses get their numbers; the others the free numbers in plan order.
std::vector<int> number_buses(const Plan& plan) {
  // Pins are handed out in a first pass, so an unpinned bus earlier in the plan cannot take one.
  // The result uses each of 1..n once, which lets put_bus fill every slot: pins {3, 0, 0, 1} give
  // 3, 2, 4, 1.
  int n = static_cast<int>(plan.buses.size());
  std::vector<int> number(n, 0);
  std::vector<bool> taken(n + 1, false);
  for (int b = 0; b < n; ++b) {
    int p = plan.buses[b].pinned;
    // No pin (0), a number outside 1..n or one already taken leaves the bus for the second pass;
    // of two equal pins the earlier bus wins.
    if (p < 1 || p > n || taken[p]) continue;
    number[b] = p;
    taken[p] = true;
  }
  int next = 1;
  for (int b = 0; b < n; ++b) {
    if (number[b]) continue;
    while (taken[next]) ++next;
    number[b] = next;
    taken[next] = true;
  }
  return number;
}

// Rounds to a short decimal so the SQL text stays short.
float decimal(double v, double step) { return static_cast<float>(std::round(v / step) * step); }

// ---- buses --------------------------------------------------------------------------------------

const float KV[] = {0, 138, 69, 11};

// Writes into slot number - 1, so the tables must already be sized; the order of calls does not
// matter.
void put_bus(const Plan_Bus& p, int number) {
  int i = number - 1;
  Bus_Record& b = bus[i];
  b.number = number;
  std::snprintf(b.name, sizeof b.name, "%s", p.name.c_str());
  b.area = b.zone = p.region + 1;
  b.type = p.type;
  b.voltage = p.type ? 1.02f : 1.0f;
  b.load_mw = p.load_mw;
  b.load_mvar = decimal(p.load_mw * 0.33, 0.1);
  b.gen_mw = p.gen_mw;
  b.gen_mvar = decimal(p.gen_mw * 0.25, 0.1);
  b.base_kv = KV[p.level];
  b.desired_volts = p.type ? 1.02f : 0;
  // The limits scale with the output: 300 MW gives 180 and -90.
  b.max_limit = p.type ? decimal(p.gen_mw * 0.6, 0.1) : 0;
  b.min_limit = p.type ? -decimal(p.gen_mw * 0.3, 0.1) : 0;
  b.shunt_b = p.shunt_b;
  Bus_Graphic& g = Gbus[i];
  std::memcpy(g.bar, p.bar, sizeof g.bar);
  g.gen_dir = p.gen.dir, g.gen_x = p.gen.x, g.gen_y = p.gen.y;
  g.load_dir = p.load.dir, g.load_x = p.load.x, g.load_y = p.load.y;
  g.shunt_dir = p.shunt.dir, g.shunt_x = p.shunt.x, g.shunt_y = p.shunt.y;
}

// ---- branches -----------------------------------------------------------------------------------

// The pieces of line actually drawn: a transformer code moves the pen 10 units along its direction.
struct Piece {
  float x1, y1, x2, y2;
};

// A point with x <= 0 is a code, so real points need x above 0. For a transformer with y values
// 1002, 1057, code -1, 1067, 1142 the pen jumps from 1057 to 1067, and the pieces are 55, 0 and 75
// long.
std::vector<Piece> drawn_pieces(const std::vector<Plan_Point>& pts) {
  std::vector<Piece> pieces;
  bool have_pen = false;
  float px = 0, py = 0;
  for (const Plan_Point& p : pts) {
    if (p.x <= 0) {
      int code = static_cast<int>(p.x);
      px += code == -3 ? 10 : code == -4 ? -10 : 0;
      py += code == -1 ? 10 : code == -2 ? -10 : 0;
      continue;
    }
    if (have_pen) pieces.push_back({px, py, p.x, p.y});
    px = p.x, py = p.y, have_pen = true;
  }
  return pieces;
}

// The sum of both differences is the true length only because the plan's pieces run along one
// axis.
double length(const Piece& s) { return std::fabs(s.x2 - s.x1) + std::fabs(s.y2 - s.y1); }

void put_branch(const Plan_Branch& p, const std::vector<int>& number, const Plan& plan) {
  int k = append_branch();
  Branch_Record& b = branch[k];
  b.tap_bus = number[p.from];
  b.z_bus = number[p.to];
  b.area = b.zone = plan.buses[p.from].region + 1;
  b.circuit = p.circuit;
  b.type = p.transformer ? 1 : 0;

  std::vector<Piece> pieces = drawn_pieces(p.points);
  double total = 0;
  // Needs at least one piece, so two real points in the path. The pointer stays valid because
  // pieces is not changed afterwards.
  const Piece* longest = &pieces.front();
  for (const Piece& s : pieces) {
    total += length(s);
    if (length(s) > length(*longest)) longest = &s;
  }
  Branch_Graphic& g = Gbranch[k];
  g.npoints = static_cast<int>(p.points.size());
  for (int v = 0; v < g.npoints; ++v) g.points[v][0] = p.points[v].x, g.points[v][1] = p.points[v].y;
  g.marker_x = (longest->x1 + longest->x2) / 2;
  g.marker_y = (longest->y1 + longest->y2) / 2;

  // Reactance (p.u., 100 MVA base) grows with the drawn length; the load flow uses nothing else.
  if (p.transformer) {
    // A transformer's circuit is its lower-voltage side: KV69 means 138/69 kV, otherwise 69/11 kV.
    // The drawn length plays no part.
    b.x = p.circuit == KV69 ? 0.05f : 0.4f;
    b.r = decimal(b.x * 0.05, 0.0001);
    b.turns_ratio = 1;
    b.min_tap = 0.9f, b.max_tap = 1.1f, b.step_size = 0.00625f;
  } else if (p.circuit == KV138) {
    b.x = decimal(0.01 + 0.00004 * total, 0.0001);
    b.r = decimal(b.x * 0.12, 0.0001);
    b.line_b = decimal(0.00002 * total, 0.0001);
  } else if (p.circuit == KV69) {
    b.x = decimal(0.03 + 0.00015 * total, 0.0001);
    b.r = decimal(b.x * 0.25, 0.0001);
    b.line_b = decimal(0.000005 * total, 0.0001);
  } else {
    // One feeder step of 110 units gives 0.2 + 0.165 = 0.365.
    b.x = decimal(0.2 + 0.0015 * total, 0.0001);
    b.r = decimal(b.x * 0.45, 0.0001);
  }
}

}  // namespace

// ---- build_sample_network -----------------------------------------------------------------------

void build_sample_network() {
  clear_network();
  Plan plan = sample_plan();
  std::vector<int> number = number_buses(plan);
  // Buses are sized up front because put_bus fills them out of order by number; branches start at
  // 0 because put_branch appends them.
  size_network(static_cast<int>(plan.buses.size()), 0);
  for (size_t b = 0; b < plan.buses.size(); ++b) put_bus(plan.buses[b], number[b]);
  for (const Plan_Branch& p : plan.branches) put_branch(p, number, plan);
  settle_day_columns();
  // Works from the flows, so it must follow settle_day_columns.
  tune_capacities();
}
