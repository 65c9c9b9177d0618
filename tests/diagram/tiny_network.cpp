// Tiny networks built inline for the diagram tests.
#include "tests/diagram/tiny_network.h"

#include "model/state.h"

void start_network() { reset_state(); }

int add_bus(float x1, float y1, float x2, float y2) {
  int k = bus_num++;
  bus[k].number = k + 1;
  float* b = Gbus[k].bar;
  b[0] = x1;
  b[1] = y1;
  b[2] = x2;
  b[3] = y2;
  return k + 1;
}

int add_branch(int tap, int z, std::initializer_list<std::pair<float, float>> points, int circuit,
               int type, float mx, float my) {
  int k = branch_num++;
  branch[k].tap_bus = tap;
  branch[k].z_bus = z;
  branch[k].circuit = circuit;
  branch[k].type = type;
  Branch_Graphic& g = Gbranch[k];
  g.npoints = 0;
  for (const auto& p : points) {
    g.points[g.npoints][0] = p.first;
    g.points[g.npoints][1] = p.second;
    ++g.npoints;
  }
  g.marker_x = mx;
  g.marker_y = my;
  branch_dsp[k].capacity = 100;
  return k;
}

void load_all_hours(int k, float percent) {
  for (int h = 0; h < HOURS; ++h) branch_dsp[k].percent[h] = percent;
}
