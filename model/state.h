// The network tables, the day's results, every setting and every piece of shared view state.
//
// All state is global, read and written directly by the loader, the load flow, the diagrams,
// the charts and the command callbacks. Everything here is plain data: no OpenGL or control
// types (the control handles, plain pointers to them, are the interaction layer's, in ui/handles.h;
// the fonts in diagram/primitives.h).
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
//   window ids            MainWindow, SubWindow1..3, DetailWindow, SimWindow, WorstWindow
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
extern std::vector<Bus_Record> bus;            // each bus's card: type, loads, generation, base kV, ...
extern std::vector<Bus_Graphic> Gbus;          // where each bus and its equipment are drawn
extern std::vector<Bus_Hourly> bus_dsp;        // each bus's load and generation at every hour
extern std::vector<Branch_Record> branch;      // each branch's card: ends, reactance, ratings, ...
extern std::vector<Branch_Graphic> Gbranch;    // each branch's polyline and marker
extern std::vector<Branch_Hourly> branch_dsp;  // each branch's capacity, and its flow and loading every hour
extern int bus_num;     // buses in the network
extern int branch_num;  // branches in the network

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
extern float max_demanda_L;                 // the highest of demanda_L
extern float carregamento_perc[HOURS];      // mean branch loading per hour, %
extern float max_carregamento_perc[HOURS];  // highest branch loading per hour, %

// Settings.
extern int timeframe;  // hours in the day profile, 24; day_hours() keeps it within the arrays
// The hours of the day that hold results: timeframe kept within 0..HOURS (the arrays' length).
inline int day_hours() { return timeframe < 0 ? 0 : (timeframe > HOURS ? HOURS : timeframe); }
extern float carregamento_overload;  // loading in % above which a branch counts as overloaded (70)
extern float zf;                     // zoom factor of the diagram views (1 = whole network)
extern float zf_min, zf_max, zf_inc;  // its bounds (0.1, 30) and the step of one zoom (0.5)
extern float max_coord[2];  // width and height of the diagram space (2444 x 1764 units), y up
extern int windW, windH;    // reference size of the main window's layout (891 x 630 pixels)
extern float border;        // gap between the main window's sub-windows (2 pixels)
// Colours (RGB): chart titles, chart curves, chart grids, bus bars, branches in normal state,
// overload markers, bus labels.
extern float title_color[3], graphic_color[3], axes_color[3], bus_color[3], branch_color[3],
    problem_branch_color[3], text_color[3];
extern float bkg1[4];  // clear colour (RGBA) of the charts, overview, detail and evolution windows: white
extern float bkg2[4];  // clear colour of the main window, and the chart curves' dots: black
extern const char* main_title;    // title of the main window
extern const char* detail_title;  // title of the detail window

// View state.
extern int horario;  // current hour 0..23, -1 none
extern int current_circuit;  // the "Voltage Level:" choice: branches up to 1 = 138 kV, 2 = 69 kV, 3 = 11 kV
extern int selected_branch;  // branch picked in the detail window (its row index), -1 none
// Which view the last interaction was in: 0 after a click in the overview or the detail window,
// 1 after one in a chart, on closing the detail window and on every redraw of the main window.
extern int principal;
extern int show_interval;  // 1 in interval mode ("Interval Mode" ticked, or the animation running)
extern int animation;      // 1 while the animation steps the hour
extern int n1_view;      // diagrams coloured by worst post-contingency loading (key "n")
extern int flow_arrows;  // flow direction arrows in interval mode (key "a")
extern int line;          // 1: the charts draw the hour cursor and its read-out (key "l" toggles it)
extern int info;          // 1: bus numbers drawn ("Show Info")
extern int info1, info2;  // 1: the demand (loading) chart writes its read-out beside the pointer's line
extern int detail_state;  // 1 once the detail window exists (hidden or shown)
extern int detail_shown;  // 1 while it is shown (built, and not left with Escape or "Close")
extern int sim_state;     // 1 once the Simulation window exists
extern int sim_bus;       // bus number (1-based) the generation what-if acts on
extern float sim_gen;     // that bus's generation (MW) at the current hour, as the Simulation window edits it
extern float step1, shift1;  // demand chart: width of one hour and the margin, in chart units
extern float step2, shift2;  // loading chart: the same
extern float step_ev, shift_ev, shift_ev2;  // evolution chart: width of one hour, x margin, y margin
extern float center[2];  // centre of the detail view, in diagram units
extern float* detail_visible_coords;  // x1, y1, x2, y2, owned by the caller of Plot_Detail
// The detail window's find field ("f").
extern int find_open;           // 1 while the field takes the keys
extern char find_text[32];      // what is typed
extern char find_message[64];   // the last answer ("bus 3 ...", "no bus 7049"), shown a few seconds
extern int marked_bus;          // row of the bus found, framed a few seconds; -1 none
extern int marked_branch;       // branch shown from the "Worst branches" list, framed a few seconds; -1 none

// GLUT window ids; 0 = not created (the evolution windows are ui/'s own, one per branch).
extern int MainWindow;  // the main window, with the control strip
extern int SubWindow1, SubWindow2, SubWindow3;  // its demand chart, loading chart and overview
extern int DetailWindow, SimWindow;  // the detail window and the Simulation (what-if) window
extern int WorstWindow;  // the "Worst branches" window

// Puts every table, result and state variable back to its start-up value (used by tests).
void reset_state();

// Empties the six network tables, their counts and the demand totals; nothing else changes.
void clear_network();
