// Definitions and start-up values of the shared state.
#include "model/state.h"

#include <cstring>

#include "model/symbol_scale.h"

std::vector<Bus_Record> bus;
std::vector<Bus_Graphic> Gbus;
std::vector<Bus_Hourly> bus_dsp;
std::vector<Branch_Record> branch;
std::vector<Branch_Graphic> Gbranch;
std::vector<Branch_Hourly> branch_dsp;
int bus_num;
int branch_num;

// Negative counts become 0 before the cast, since a negative int turned into size_t would ask for
// an enormous table. The counts are then set from the clamped sizes, so they agree with the six
// tables.
void size_network(int buses, int branches) {
  const size_t n = buses < 0 ? 0 : static_cast<size_t>(buses), m = branches < 0 ? 0 : static_cast<size_t>(branches);
  bus.resize(n);
  Gbus.resize(n);
  bus_dsp.resize(n);
  branch.resize(m);
  Gbranch.resize(m);
  branch_dsp.resize(m);
  bus_num = static_cast<int>(n);
  branch_num = static_cast<int>(m);
}

namespace {

// The smallest of the three table sizes caps the count: a count of 5 over tables of 5, 3 and 4
// rows gives 3. The negative test comes before the cast, because -1 as size_t would exceed every
// size and return the table size instead of 0.
int within(int count, size_t a, size_t b, size_t c) {
  size_t held = a < b ? a : b;
  held = held < c ? held : c;
  if (count < 0) return 0;
  return static_cast<size_t>(count) > held ? static_cast<int>(held) : count;
}

}  // namespace

namespace {

// Row `at` of three tables, zero, the tables grown to hold it.
template <class A, class B, class C>
void zero_row(size_t at, std::vector<A>& a, std::vector<B>& b, std::vector<C>& c) {
  if (a.size() <= at) a.resize(at + 1);
  if (b.size() <= at) b.resize(at + 1);
  if (c.size() <= at) c.resize(at + 1);
  // The row may have existed already, beyond the count, with old values in it; resize zeroes only
  // the rows it adds, so the row is cleared explicitly.
  a[at] = A{};
  b[at] = B{};
  c[at] = C{};
}

}  // namespace

// With bus_num at 3, row 3 is zeroed, bus_num becomes 4 and 3 is returned. The record's number
// field is zero too, so the caller fills it in. A negative count starts again at row 0.
int append_bus() {
  const int i = bus_num < 0 ? 0 : bus_num;
  zero_row(static_cast<size_t>(i), bus, Gbus, bus_dsp);
  bus_num = i + 1;
  return i;
}

int append_branch() {
  const int k = branch_num < 0 ? 0 : branch_num;
  zero_row(static_cast<size_t>(k), branch, Gbranch, branch_dsp);
  branch_num = k + 1;
  return k;
}

int bus_rows() { return within(bus_num, bus.size(), Gbus.size(), bus_dsp.size()); }
int branch_rows() { return within(branch_num, branch.size(), Gbranch.size(), branch_dsp.size()); }

float demanda_L[HOURS];
float max_demanda_L;
float carregamento_perc[HOURS];
float max_carregamento_perc[HOURS];

int timeframe = HOURS;
float carregamento_overload = 70.0f;
float zf = 1.0f, zf_min = 0.1f, zf_max = 30.0f, zf_inc = 0.5f;
float max_coord[2] = {2444, 1764};
int windW = 891, windH = 630;
float border = 2.0f;
float title_color[3] = {0, 0.5f, 0.7f};
float graphic_color[3] = {0, 0, 1};
float axes_color[3] = {0.8f, 0.8f, 0.8f};
float bus_color[3] = {0, 0, 1};
float branch_color[3] = {0, 0, 1};
float problem_branch_color[3] = {1, 0, 0};
float text_color[3] = {0, 0, 0};
float bkg1[4] = {1, 1, 1, 1};
float bkg2[4] = {0, 0, 0, 0};
const char* main_title = "176 Zar Ized Ozoz Odarura - MAIN WINDOW";
const char* detail_title = "176 Zar Ized Ozoz Odarura - DETAIL WINDOW";

int horario = -1;
int current_circuit = 1;
int selected_branch = -1;
int principal = 1;
int show_interval;
int animation;
int n1_view;
int flow_arrows;
int line;
int info, info1, info2;
int detail_state;
int detail_shown;
int sim_state;
int sim_bus;
float sim_gen;
float step1, shift1, step2, shift2;
float step_ev, shift_ev, shift_ev2;
float center[2];
float* detail_visible_coords;

int MainWindow, SubWindow1, SubWindow2, SubWindow3;
int DetailWindow, SimWindow;
int WorstWindow;
int find_open = 0;
char find_text[32];
char find_message[64];
int marked_bus = -1;
int marked_branch = -1;

// The demand totals go with the tables because they describe the same network. The loading results
// and the view state stay, so a selected or marked row can outlast the tables it pointed into.
void clear_network() {
  size_network(0, 0);
  std::memset(demanda_L, 0, sizeof demanda_L);
  max_demanda_L = 0;
}

// The start-up values are written out a second time here, so a changed initial value above has to
// be changed here as well.
void reset_state() {
  clear_network();
  symbol_scale = 1.0f;
  std::memset(carregamento_perc, 0, sizeof carregamento_perc);
  std::memset(max_carregamento_perc, 0, sizeof max_carregamento_perc);
  timeframe = HOURS;
  carregamento_overload = 70.0f;
  zf = 1.0f;
  horario = -1;
  current_circuit = 1;
  selected_branch = -1;
  find_open = 0;
  find_text[0] = find_message[0] = '\0';
  marked_bus = -1;
  marked_branch = -1;
  principal = 1;
  show_interval = animation = line = 0;
  n1_view = flow_arrows = 0;
  info = info1 = info2 = 0;
  detail_state = detail_shown = sim_state = 0;
  sim_bus = 0;
  sim_gen = 0;
  step1 = shift1 = step2 = shift2 = 0;
  step_ev = shift_ev = shift_ev2 = 0;
  center[0] = center[1] = 0;
  // The coordinates belong to the caller of Plot_Detail, so the pointer is dropped and not freed.
  detail_visible_coords = nullptr;
  // Only the ids are forgotten; no window is destroyed here.
  MainWindow = SubWindow1 = SubWindow2 = SubWindow3 = 0;
  DetailWindow = SimWindow = WorstWindow = 0;
}
