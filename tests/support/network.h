// Small networks written straight into the tables: buses, branches with or without a drawing,
// generation and load, capacity. Every folder's tests build their networks with these.
//
//   start    new_network
//   buses    add_bus (with or without a bar), set_hour, set_every_hour
//   branches add_branch, set_polyline, load_all_hours
//   solve    run_hour
#pragma once

#include <initializer_list>
#include <utility>

namespace support {

// Empties every table and state variable (and the load flow's kept inverse), then adds buses
// 1..buses without bars.
void new_network(int buses = 0);

// Appends a bus, numbered after the last one, with no bar; returns its number.
int add_bus();
// Appends a bus whose bar runs from (x1, y1) to (x2, y2) (equal ends: a dot); returns its number.
int add_bus(float x1, float y1, float x2, float y2);

// A bus's generation and load (MW) at one hour.
void set_hour(int bus_number, int hour, float gen, float load);
// A bus's base generation and load (MW), and the same at every hour of the day.
void set_every_hour(int bus_number, float gen, float load);

// Appends a branch between two bus numbers, reactance x (p.u.), capacity in MW (0: none), rated so
// (rating1 the capacity: a test of estimated capacities sets rating1 to 0), circuit 1 (138 kV
// class), type 0 (a line), not drawn; returns its index.
int add_branch(int from, int to, float x, float capacity = 100.0f);

// Gives branch k its drawing: the polyline's vertices (a transformer symbol is a vertex
// (-code, length)) and its marker point; returns k.
int set_polyline(int k, std::initializer_list<std::pair<float, float>> points, float marker_x = 0,
                 float marker_y = 0);

// Every hour of branch k loaded at `percent`.
void load_all_hours(int k, float percent);

// Solves the load flow for one hour.
void run_hour(int hour);

// A ring of `buses` buses with chords seven apart and a day of injections on every bus but the
// swing bus, each hour's load flow run: a network as large as a test needs, meshed everywhere.
void ring_with_chords_day(int buses);

}  // namespace support
