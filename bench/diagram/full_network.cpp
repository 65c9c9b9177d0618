// A generator-heavy network at full capacity for the drawing benchmarks.
#include "bench/diagram/full_network.h"

#include <initializer_list>

#include "model/state.h"

void build_full_capacity_network(float percent) {
  reset_state();
  const int buses = 500, branches = 1000;  // the old fixed capacity, the size these figures were always taken at
  const int columns = 25, rows = buses / columns;
  const float dx = max_coord[0] / (columns + 1), dy = max_coord[1] / (rows + 1);
  size_network(buses, branches);
  for (int i = 0; i < buses; ++i) {
    float x = dx * (1 + i % columns), y = dy * (1 + i / columns);
    bus[i].number = i + 1;
    bus[i].type = i % 5 == 0 ? 2 : 1;
    bus[i].load_mw = i % 2 == 0 ? 10.0f : 0.0f;
    bus[i].shunt_b = i % 10 == 3 ? 0.2f : 0.0f;
    bus[i].gen_mw = 100;
    Bus_Graphic& g = Gbus[i];
    g.bar[0] = x - 20;
    g.bar[1] = y;
    g.bar[2] = i % 7 == 0 ? x - 20 : x + 20;  // some buses are dots
    g.bar[3] = y;
    g.gen_dir = 1 + i % 4;
    g.gen_x = x - 10;
    g.gen_y = y;
    g.load_dir = 2;
    g.load_x = x + 10;
    g.load_y = y;
    g.shunt_dir = 3;
    g.shunt_x = x + 20;
    g.shunt_y = y;
  }
  // Each bus links to its right-hand and upper neighbours: 1000 branches.
  branch_num = 0;
  for (int i = 0; i < buses && branch_num < branches; ++i) {
    for (int step : {1, columns}) {
      int j = (i + step) % buses;
      int k = branch_num++;
      branch[k].tap_bus = i + 1;
      branch[k].z_bus = j + 1;
      branch[k].circuit = 1 + k % 3;
      branch[k].type = k % 10 == 0 ? 1 : 0;
      Branch_Graphic& g = Gbranch[k];
      g.npoints = MAX_POINTS;
      float x1 = Gbus[i].bar[0] + 5, y1 = Gbus[i].bar[1];
      float x2 = Gbus[j].bar[0] + 5, y2 = Gbus[j].bar[1];
      for (int n = 0; n < MAX_POINTS; ++n) {
        float t = n / float(MAX_POINTS - 1);
        g.points[n][0] = x1 + (x2 - x1) * t;
        g.points[n][1] = y1 + (y2 - y1) * t + (n % 2 ? 6.0f : 0.0f);
      }
      if (branch[k].type) g.points[4][0] = -1;  // a transformer in the middle
      g.marker_x = (x1 + x2) / 2;
      g.marker_y = (y1 + y2) / 2;
      branch_dsp[k].capacity = 100;
      branch[k].rating1 = 100;  // rated: no legend of estimated capacities in the scenes
      for (int h = 0; h < HOURS; ++h) branch_dsp[k].percent[h] = percent;
    }
  }
}
