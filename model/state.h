// The network tables, the day's results, every setting and every piece of shared view state.
//
// All state is global, read and written directly by the loader, the load flow, the diagrams,
// the charts and the command callbacks. Everything here is plain data: no OpenGL or control
// types (the control handles, plain pointers to them, are in model/handles.h; the fonts in
// diagram/primitives.h).
//
// Index:
//   sizes                 MAX_POINTS, HOURS, NAME_LEN
//   hours                 hour_is_valid, wrap_hour, clamp_hour, hour_selected
//   records               Bus_Record, Bus_Graphic, Bus_Hourly, Branch_Record, Branch_Graphic, Branch_Hourly
//   tables                bus, Gbus, bus_dsp, branch, Gbranch, branch_dsp, bus_num, branch_num,
//                         size_network, bus_rows, branch_rows, append_bus, append_branch
//   day results           demanda_L, max_demanda_L, carregamento_perc, max_carregamento_perc
//   settings              timeframe (day_hours), carregamento_overload, zoom bounds, max_coord, window size, colours, titles
//   view state            horario, current_circuit, selected_branch, principal, show_interval, ...
//   window ids            MainWindow, SubWindow1..3, DetailWindow, SimWindow
//   reset_state           back to the start-up values (tests); clear_network, the tables only
#pragma once

#include <vector>

// The tables have as many rows as the network has buses and branches; these sizes are fixed.
enum {
  MAX_POINTS = 10,  // vertices of a branch polyline
  HOURS = 24,       // length of every hourly array
  NAME_LEN = 12,    // characters kept of a bus name
};

// 0..23: an hour the hourly arrays can be read at.
inline bool hour_is_valid(int h) { return h >= 0 && h < HOURS; }
// Hour h wrapped into 0..23 (-1 -> 23, 24 -> 0).
inline int wrap_hour(int h) {
  const int r = h % HOURS;
  return r < 0 ? r + HOURS : r;
}
// Hour h clamped into 0..23.
inline int clamp_hour(int h) { return h < 0 ? 0 : (h >= HOURS ? HOURS - 1 : h); }
// True when the current hour (horario, view state below) names one of the day's hours.
extern int horario;
inline bool hour_selected() { return hour_is_valid(horario); }

// One bus, IEEE Common Data Format bus card order.
struct Bus_Record {
  int number;
  char name[NAME_LEN + 1];
  int area;
  int zone;
  int type;  // 0..3; 2 generator, 3 swing
  float voltage;
  float angle;
  float load_mw;
  float load_mvar;
  float gen_mw;
  float gen_mvar;
  float base_kv;
  float desired_volts;
  float max_limit;
  float min_limit;
  float shunt_g;
  float shunt_b;
  int remote_bus;
};

// Where a bus and its equipment are drawn, in diagram units.
struct Bus_Graphic {
  float bar[4];  // x1, y1, x2, y2; equal ends draw a dot
  int gen_dir;
  float gen_x, gen_y;
  int load_dir;
  float load_x, load_y;
  int shunt_dir;
  float shunt_x, shunt_y;
};

struct Bus_Hourly {
  float load[HOURS];  // MW
  float gen[HOURS];   // MW, may be negative
};

// One branch, IEEE Common Data Format branch card order, plus the colour it was last drawn in.
struct Branch_Record {
  int tap_bus;  // bus numbers, 1-based
  int z_bus;
  int area;
  int zone;
  int circuit;  // voltage level class: 1 = 138 kV, 2 = 69 kV, 3 = 11 kV
  int type;     // 0 line, otherwise the polyline carries transformer symbol codes
  float r;
  float x;
  float line_b;
  int rating1, rating2, rating3;
  int control_bus;
  int side;
  float turns_ratio;
  float phase_angle;
  float min_tap, max_tap, step_size;
  float min_limit, max_limit;
  float color[3];
};

struct Branch_Graphic {
  int npoints;                   // 0..MAX_POINTS
  float points[MAX_POINTS][2];   // x, y
  float marker_x, marker_y;      // overload disc / pie chart centre
};

struct Branch_Hourly {
  float capacity;        // MW, the 100 % reference
  float flow[HOURS];     // MW, never negative after the load flow
  float percent[HOURS];  // 100 * flow / capacity, 0 when capacity is 0
  float flow_signed[HOURS];  // MW, positive from tap_bus to z_bus; flow is its magnitude
};

// Tables: a bus is addressed by its row index i (bus number i + 1), a branch by its row index k.
// The three bus tables have one size, the three branch tables another: as many rows as the loader
// read (or size_network gave them). bus_num and branch_num are the counts the program works with;
// code that must not trust them (drawing, checks) reads through bus_rows and branch_rows.
extern std::vector<Bus_Record> bus;
extern std::vector<Bus_Graphic> Gbus;
extern std::vector<Bus_Hourly> bus_dsp;
extern std::vector<Branch_Record> branch;
extern std::vector<Branch_Graphic> Gbranch;
extern std::vector<Branch_Hourly> branch_dsp;
extern int bus_num;
extern int branch_num;

// Gives the bus tables `buses` rows and the branch tables `branches` rows (rows kept, new rows all
// zero) and sets bus_num and branch_num to them. Negative counts count as 0.
void size_network(int buses, int branches);

// bus_num within 0 and the rows every bus table holds; branch_num likewise.
int bus_rows();
int branch_rows();

// Counts one more bus (branch): row bus_num (branch_num) of its three tables becomes a zero row,
// the tables growing when they are shorter; returns that row's index. For code that builds a
// network row by row. Rows beyond it stay as they are.
int append_bus();
int append_branch();

// The day.
extern float demanda_L[HOURS];              // total demand per hour, as stored in the database
extern float max_demanda_L;
extern float carregamento_perc[HOURS];      // mean branch loading per hour, %
extern float max_carregamento_perc[HOURS];  // highest branch loading per hour, %

// Settings.
extern int timeframe;  // 24
// The hours of the day that hold results: timeframe kept within 0..HOURS (the arrays' length).
inline int day_hours() { return timeframe < 0 ? 0 : (timeframe > HOURS ? HOURS : timeframe); }
extern float carregamento_overload;  // 70 %
extern float zf, zf_min, zf_max, zf_inc;
extern float max_coord[2];  // 2444 x 1764 diagram units
extern int windW, windH;    // 891 x 630 reference layout
extern float border;        // 2 pixels
extern float title_color[3], graphic_color[3], axes_color[3], bus_color[3], branch_color[3],
    problem_branch_color[3], text_color[3];
extern float bkg1[4], bkg2[4];
extern const char* main_title;
extern const char* detail_title;

// View state.
extern int horario;  // current hour 0..23, -1 none
extern int current_circuit;
extern int selected_branch;
extern int principal;
extern int show_interval;
extern int animation;
extern int n1_view;      // diagrams coloured by worst post-contingency loading (key "n")
extern int flow_arrows;  // flow direction arrows in interval mode (key "a")
extern int line;
extern int info, info1, info2;
extern int detail_state;
extern int sim_state;
extern int sim_bus;
extern float sim_gen;
extern float step1, shift1, step2, shift2;
extern float step_ev, shift_ev, shift_ev2;
extern float center[2];
extern float* detail_visible_coords;  // x1, y1, x2, y2, owned by the caller of Plot_Detail

// GLUT window ids; 0 = not created (the evolution windows are ui/'s own, one per branch).
extern int MainWindow, SubWindow1, SubWindow2, SubWindow3;
extern int DetailWindow, SimWindow;

// Puts every table, result and state variable back to its start-up value (used by tests).
void reset_state();

// Empties the six network tables, their counts and the demand totals; nothing else changes.
void clear_network();
