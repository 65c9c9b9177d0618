// Small networks written straight into the tables, for load-flow and profile tests.
#pragma once

#include "model/loadflow.h"
#include "model/state.h"

// Empties every table and starts a network of the given number of buses, numbered 1..buses.
inline void new_network(int buses) {
  reset_state();
  loadflow_forget_inverse();
  bus_num = buses;
  for (int i = 0; i < buses; ++i) bus[i].number = i + 1;
}

// Appends a branch between two bus numbers; returns its index.
inline int add_branch(int from, int to, float x, float capacity = 100.0f) {
  int k = branch_num++;
  branch[k].tap_bus = from;
  branch[k].z_bus = to;
  branch[k].x = x;
  branch_dsp[k].capacity = capacity;
  return k;
}

// Sets a bus's generation and load at one hour.
inline void set_hour(int bus_number, int hour, float gen, float load) {
  bus_dsp[bus_number - 1].gen[hour] = gen;
  bus_dsp[bus_number - 1].load[hour] = load;
}

inline void run_hour(int hour) {
  horario = hour;
  simulator();
}
