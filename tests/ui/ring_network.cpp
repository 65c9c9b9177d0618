// The interaction tests' network: four buses in a ring of four branches.
#include "tests/ui/ring_network.h"

#include "model/state.h"
#include "tests/support/network.h"

namespace {

const float kCorner[4][2] = {{900, 700}, {1500, 700}, {1500, 1100}, {900, 1100}};

// Bus i + 1 at corner i: a level bar 60 units wide, 138 kV, the same power every hour.
void ring_bus(int i, int type, float load, float gen) {
  const float x = kCorner[i][0], y = kCorner[i][1];
  int n = support::add_bus(x - 30, y, x + 30, y);
  bus[n - 1].type = type;
  bus[n - 1].base_kv = 138;
  support::set_every_hour(n, gen, load);
}

// A straight line between two corners, its marker beside the line so that a pick on the line
// meets no marker.
void ring_branch(int tap, int z, float x_pu, float capacity) {
  int k = support::add_branch(tap, z, x_pu, capacity);
  float mx, my;
  ring_branch_midpoint(k, &mx, &my);
  support::set_polyline(k, {{kCorner[tap - 1][0], kCorner[tap - 1][1]}, {kCorner[z - 1][0], kCorner[z - 1][1]}},
                        mx + 60, my + 60);
}

}  // namespace

void build_ring_network() {
  support::new_network();
  ring_bus(0, 3, 0, 150);  // swing
  ring_bus(1, 1, 90, 0);
  ring_bus(2, 2, 60, 60);  // generator
  ring_bus(3, 1, 50, 0);
  ring_branch(1, 2, 0.10f, 100);
  ring_branch(2, 3, 0.20f, 80);
  ring_branch(3, 4, 0.10f, 60);
  ring_branch(4, 1, 0.25f, 0);  // no capacity: grey, its chart shows its flows alone
  for (int h = 0; h < HOURS; ++h) demanda_L[h] = 200;
  max_demanda_L = 200;
}

void ring_branch_midpoint(int k, float* x, float* y) {
  const int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
  *x = (kCorner[a][0] + kCorner[b][0]) / 2;
  *y = (kCorner[a][1] + kCorner[b][1]) / 2;
}
