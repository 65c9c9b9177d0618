// A dense network (500 buses, 1000 branches of 10 vertices) for tests and benchmarks.
//
// Buses sit on a 25 x 20 grid; branches join grid neighbours (right, up) plus 45 diagonal ones.
// Rows 0-6 are 138 kV, 7-13 69 kV, 14-19 11 kV; branches between those bands are transformers.
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "data/generator/day_columns.h"
#include "data/generator/networks.h"
#include "model/state.h"

namespace {

// The counts must match the enum in networks.h: 25 * 20 = 500 buses, and 24 * 20 branches to the
// right, 25 * 19 upward and 45 diagonal make 1000.
const int COLS = 25, ROWS = 20, DIAGONALS = 45;
const float X0 = 60, DX = 96, Y0 = 50, DY = 88, HALF_BAR = 20;

float bus_x(int c) { return X0 + c * DX; }
float bus_y(int r) { return Y0 + r * DY; }
int band(int r) { return r < 7 ? 1 : r < 14 ? 2 : 3; }
const float kv_of_band[] = {0, 138, 69, 11};

// The new index must equal r * COLS + c, which at() in build_full_network relies on, so buses go
// into an emptied table row by row, left to right.
void add_bus(int c, int r) {
  int i = append_bus();
  Bus_Record& b = bus[i];
  b.number = i + 1;
  std::snprintf(b.name, sizeof b.name, "G%03d", i + 1);
  b.area = b.zone = 1 + r / 5;
  // Index 0 is the swing bus (type 3); every 23rd bus from index 11 on (11, 34, 57 and so on) is a
  // generator bus.
  b.type = i == 0 ? 3 : i % 23 == 11 ? 2 : 0;
  b.voltage = 1;
  b.base_kv = kv_of_band[band(r)];
  b.desired_volts = b.type ? 1.02f : 1;
  // Loads run from 2 to 8 MW in half steps, the same on every run: i = 1 gives 37 % 13 = 11, so
  // 7.5 MW.
  b.load_mw = i == 0 ? 0 : static_cast<float>(2 + (i * 37 % 13) * 0.5);
  b.load_mvar = b.load_mw * 0.3f;
  b.gen_mw = i == 0 ? 500 : b.type == 2 ? static_cast<float>(60 + i % 5 * 20) : 0;
  b.gen_mvar = b.gen_mw * 0.2f;
  b.shunt_b = i % 41 == 7 ? 0.1f : 0;
  float x = bus_x(c), y = bus_y(r);
  Bus_Graphic& g = Gbus[i];
  g.bar[0] = x - HALF_BAR, g.bar[1] = y, g.bar[2] = x + HALF_BAR, g.bar[3] = y;
  g.gen_dir = 1, g.gen_x = x + HALF_BAR, g.gen_y = y;
  g.load_dir = 2, g.load_x = x - 8, g.load_y = y;
  g.shunt_dir = 2, g.shunt_x = x + HALF_BAR, g.shunt_y = y;
}

// Vertices as (dx, dy) offsets from the start bus centre; a transformer code goes in as (code, 0).
struct Offset {
  float dx, dy;
  bool code;
};

void add_branch(int from, int to, int circuit, bool transformer, const Offset (&path)[MAX_POINTS]) {
  int k = append_branch();
  Branch_Record& b = branch[k];
  // Records hold bus numbers from 1, while from and to are table indices from 0.
  b.tap_bus = from + 1;
  b.z_bus = to + 1;
  b.area = b.zone = bus[from].area;
  b.circuit = circuit;
  b.type = transformer ? 1 : 0;
  // The last factor runs from 1.0 to 1.9 with k: branch 1, a 138 kV line, gets 0.02 * 1.7 = 0.034.
  b.x = static_cast<float>((transformer ? 0.05 : circuit == 1 ? 0.02 : circuit == 2 ? 0.06 : 0.15) *
                           (1 + (k * 7 % 10) * 0.1));
  b.r = b.x / 8;
  b.turns_ratio = transformer ? 1 : 0;
  branch_dsp[k].capacity = static_cast<float>(circuit == 1 ? 400 : circuit == 2 ? 150 : 40);
  b.rating1 = b.rating2 = b.rating3 = static_cast<int>(branch_dsp[k].capacity);
  float x0 = (Gbus[from].bar[0] + Gbus[from].bar[2]) / 2, y0 = Gbus[from].bar[1];
  Branch_Graphic& g = Gbranch[k];
  g.npoints = MAX_POINTS;
  for (int v = 0; v < MAX_POINTS; ++v) {
    // A code is copied unshifted: adding x0 (60 or more) would turn -3 into an ordinary positive
    // coordinate.
    g.points[v][0] = path[v].code ? path[v].dx : x0 + path[v].dx;
    g.points[v][1] = path[v].code ? 0 : y0 + path[v].dy;
  }
  // Vertices 4 and 5 must be real points; the transformer paths keep their code at index 2.
  g.marker_x = (g.points[4][0] + g.points[5][0]) / 2;
  g.marker_y = (g.points[4][1] + g.points[5][1]) / 2;
}

// To the right-hand neighbour, 96 units away: a zigzag along the row.
const Offset right_line[MAX_POINTS] = {{10, 0, 0},   {18, 0, 0},   {18, 12, 0}, {34, 12, 0}, {34, -12, 0},
                                       {62, -12, 0}, {62, 12, 0},  {78, 12, 0}, {78, 0, 0},  {86, 0, 0}};
// Code -3 moves the pen 10 units right, so the vertex after it lies 10 beyond the one before, here
// 30 and 40.
const Offset right_transformer[MAX_POINTS] = {{10, 0, 0},  {30, 0, 0},  {-3, 0, 1},   {40, 0, 0},
                                              {40, 12, 0}, {56, 12, 0}, {56, -12, 0}, {70, -12, 0},
                                              {70, 0, 0},  {86, 0, 0}};
// To the neighbour above, 88 units up.
const Offset up_line[MAX_POINTS] = {{5, 0, 0},   {5, 10, 0},  {12, 10, 0}, {12, 30, 0}, {-7, 30, 0},
                                    {-7, 50, 0}, {12, 50, 0}, {12, 70, 0}, {5, 70, 0},  {5, 88, 0}};
const Offset up_transformer[MAX_POINTS] = {{5, 0, 0},   {5, 20, 0},  {-1, 0, 1},  {5, 30, 0},  {12, 30, 0},
                                           {12, 50, 0}, {-7, 50, 0}, {-7, 70, 0}, {5, 70, 0},  {5, 88, 0}};
// To the neighbour up and to the right.
const Offset diagonal_line[MAX_POINTS] = {{15, 0, 0},  {15, 20, 0}, {30, 20, 0}, {30, 40, 0}, {50, 40, 0},
                                          {50, 55, 0}, {70, 55, 0}, {70, 75, 0}, {81, 75, 0}, {81, 88, 0}};

}  // namespace

void build_full_network() {
  clear_network();
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) add_bus(c, r);
  auto at = [](int c, int r) { return r * COLS + c; };
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c + 1 < COLS; ++c) {
      bool xf = c % 6 == 5 && r % 3 == 0;
      add_branch(at(c, r), at(c + 1, r), band(r), xf, xf ? right_transformer : right_line);
    }
  for (int r = 0; r + 1 < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) {
      // True only going up from rows 6 and 13; the branch takes the circuit of the upper row, the
      // lower voltage.
      bool xf = band(r) != band(r + 1);
      add_branch(at(c, r), at(c, r + 1), band(r + 1), xf, xf ? up_transformer : up_line);
    }
  // Each row yields three diagonals, 9 columns apart and starting at r % 4, so the 45 are used up
  // after row 14.
  for (int n = 0, r = 0; r + 1 < ROWS && n < DIAGONALS; ++r)
    for (int c = r % 4; c + 1 < COLS && n < DIAGONALS; c += 9, ++n)
      add_branch(at(c, r), at(c + 1, r + 1), band(r + 1), false, diagonal_line);
  // Comes last because the day is computed over the finished tables.
  settle_day_columns();
}
