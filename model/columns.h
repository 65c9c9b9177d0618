// Column positions of the two network tables; the loader reads by position, not by name.
#pragma once

namespace bus_col {
enum {
  number = 0,
  name = 1,
  area = 2,
  zone = 3,
  type = 4,
  voltage = 5,
  angle = 6,
  load_mw = 7,
  load_mvar = 8,
  gen_mw = 9,
  gen_mvar = 10,
  base_kv = 11,
  desired_volts = 12,
  max_limit = 13,
  min_limit = 14,
  shunt_g = 15,
  shunt_b = 16,
  remote_bus = 17,
  hourly = 18,  // load of hour h at hourly + 2h, generation at hourly + 2h + 1
  bar = 66,     // x1, y1, x2, y2
  gen_dir = 70,
  gen_x = 71,
  gen_y = 72,
  load_dir = 73,
  load_x = 74,
  load_y = 75,
  shunt_dir = 76,
  shunt_x = 77,
  shunt_y = 78,
  count = 79,
};
inline int load_of_hour(int h) { return hourly + 2 * h; }
inline int gen_of_hour(int h) { return hourly + 2 * h + 1; }
}  // namespace bus_col

namespace branch_col {
enum {
  tap_bus = 0,
  z_bus = 1,
  area = 2,
  zone = 3,
  circuit = 4,
  type = 5,
  r = 6,
  x = 7,
  line_b = 8,
  rating1 = 9,
  rating2 = 10,
  rating3 = 11,
  control_bus = 12,
  side = 13,
  turns_ratio = 14,
  phase_angle = 15,
  min_tap = 16,
  max_tap = 17,
  step_size = 18,
  min_limit = 19,
  max_limit = 20,
  capacity = 21,
  flow = 22,    // flow of hour h at flow + h
  points = 46,  // vertex v: x at points + 2v, y at points + 2v + 1; a NULL ends the list
  marker_x = 66,
  marker_y = 67,
  count = 68,
};
}  // namespace branch_col
