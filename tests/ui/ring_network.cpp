// The interaction tests' network: four buses in a ring of four branches.
#include "tests/ui/ring_network.h"

#include "model/state.h"

namespace {

const float kCorner[4][2] = {{900, 700}, {1500, 700}, {1500, 1100}, {900, 1100}};

void set_bus(int i, int type, float load, float gen) {
  bus[i].number = i + 1;
  bus[i].type = type;
  bus[i].load_mw = load;
  bus[i].gen_mw = gen;
  bus[i].base_kv = 138;
  const float x = kCorner[i][0], y = kCorner[i][1];
  Gbus[i].bar[0] = x - 30;
  Gbus[i].bar[1] = y;
  Gbus[i].bar[2] = x + 30;
  Gbus[i].bar[3] = y;
  for (int h = 0; h < HOURS; ++h) {
    bus_dsp[i].load[h] = load;
    bus_dsp[i].gen[h] = gen;
  }
}

void set_branch(int k, int tap, int z, float x_pu, float capacity) {
  branch[k].tap_bus = tap;
  branch[k].z_bus = z;
  branch[k].circuit = 1;
  branch[k].type = 0;
  branch[k].x = x_pu;
  branch_dsp[k].capacity = capacity;
  Gbranch[k].npoints = 2;
  Gbranch[k].points[0][0] = kCorner[tap - 1][0];
  Gbranch[k].points[0][1] = kCorner[tap - 1][1];
  Gbranch[k].points[1][0] = kCorner[z - 1][0];
  Gbranch[k].points[1][1] = kCorner[z - 1][1];
  float mx, my;
  ring_branch_midpoint(k, &mx, &my);
  Gbranch[k].marker_x = mx + 60;  // beside the line, so a pick on the line meets no marker
  Gbranch[k].marker_y = my + 60;
}

}  // namespace

void build_ring_network() {
  reset_state();
  bus_num = 4;
  set_bus(0, 3, 0, 150);  // swing
  set_bus(1, 1, 90, 0);
  set_bus(2, 2, 60, 60);  // generator
  set_bus(3, 1, 50, 0);
  branch_num = 4;
  set_branch(0, 1, 2, 0.10f, 100);
  set_branch(1, 2, 3, 0.20f, 80);
  set_branch(2, 3, 4, 0.10f, 60);
  set_branch(3, 4, 1, 0.25f, 0);  // no capacity: selectable, but no chart window
  for (int h = 0; h < HOURS; ++h) demanda_L[h] = 200;
  max_demanda_L = 200;
}

void ring_branch_midpoint(int k, float* x, float* y) {
  const int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
  *x = (kCorner[a][0] + kCorner[b][0]) / 2;
  *y = (kCorner[a][1] + kCorner[b][1]) / 2;
}
