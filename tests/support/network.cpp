// Small networks written straight into the tables.
#include "tests/support/network.h"

#include <cstdio>
#include <cstdlib>

#include "model/loadflow.h"
#include "model/state.h"

namespace support {

void new_network(int buses) {
  reset_state();
  // The kept inverse belongs to the network just emptied, so it must go too before another network
  // is solved.
  loadflow_forget_factor();
  for (int i = 0; i < buses; ++i) add_bus();
}

int add_bus() {
  int k = append_bus();
  // A bus's number is its index plus 1; the helpers below rely on this when they turn a number
  // back into an index with - 1.
  bus[k].number = k + 1;
  return k + 1;
}

int add_bus(float x1, float y1, float x2, float y2) {
  int n = add_bus();
  float* b = Gbus[n - 1].bar;
  b[0] = x1;
  b[1] = y1;
  b[2] = x2;
  b[3] = y2;
  return n;
}

void set_hour(int bus_number, int hour, float gen, float load) {
  bus_dsp[bus_number - 1].gen[hour] = gen;
  bus_dsp[bus_number - 1].load[hour] = load;
}

void set_every_hour(int bus_number, float gen, float load) {
  bus[bus_number - 1].gen_mw = gen;
  bus[bus_number - 1].load_mw = load;
  // The base values and the hourly ones sit in separate tables, so both are written to agree.
  for (int h = 0; h < HOURS; ++h) set_hour(bus_number, h, gen, load);
}

int add_branch(int from, int to, float x, float capacity) {
  int k = append_branch();
  // The ends are stored as bus numbers from 1, while the returned k is an index from 0, ready for
  // set_polyline and load_all_hours.
  branch[k].tap_bus = from;
  branch[k].z_bus = to;
  branch[k].circuit = 1;
  branch[k].type = 0;
  branch[k].x = x;
  branch_dsp[k].capacity = capacity;
  branch[k].rating1 = static_cast<int>(capacity);  // a rated branch: its capacity is no estimate
  return k;
}

int set_polyline(int k, std::initializer_list<std::pair<float, float>> points, float marker_x,
                 float marker_y) {
  Branch_Graphic& g = Gbranch[k];
  g.npoints = 0;
  for (const auto& p : points) {
    // Points past MAX_POINTS are dropped without a message.
    if (g.npoints == MAX_POINTS) break;
    g.points[g.npoints][0] = p.first;
    g.points[g.npoints][1] = p.second;
    ++g.npoints;
  }
  g.marker_x = marker_x;
  g.marker_y = marker_y;
  return k;
}

void load_all_hours(int k, float percent) {
  for (int h = 0; h < HOURS; ++h) branch_dsp[k].percent[h] = percent;
}

void run_hour(int hour) { simulator(hour); }

void ring_with_chords_day(int buses) {
  new_network(buses);
  // The remainder closes the ring: with 10 buses, branch 10 runs from bus 10 to 10 % 10 + 1 = 1.
  for (int i = 1; i <= buses; ++i) add_branch(i, i % buses + 1, 0.05f + 0.01f * (i % 7), 60.0f);
  // The chords reach 5 to 7 buses ahead (1 to 7, 2 to 7, 3 to 10), and the loop's bound keeps the
  // far end within the network.
  for (int i = 1; i + 7 <= buses; ++i) add_branch(i, i + 7 - i % 3, 0.2f + 0.01f * (i % 5), 30.0f);
  for (int h = 0; h < HOURS; ++h) {
    for (int i = 2; i <= buses; ++i) {
      // A whole number from -5 to 5, generation when positive and load when negative: bus 2 at
      // hour 0 gives 14 % 11 - 5 = -2, a load of 2 MW.
      const float p = static_cast<float>(((i * 7 + h * 3) % 11) - 5);
      set_hour(i, h, p > 0 ? p : 0.0f, p < 0 ? -p : 0.0f);
    }
    run_hour(h);
  }
}

}  // namespace support
