// DC load flow of one hour: B from the branch reactances, factored once per network (sparse, KLU),
// then theta = B \ P for the hour, flows and loading statistics.
//
// Sections: kept factor (signature of the branch table) | one hour | simulator.
#include "model/loadflow.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/b_solver.h"
#include "model/network_check.h"
#include "model/state.h"

bool loadflow_keep_factor = true;

namespace {

// ---- kept factor --------------------------------------------------------------------------------

// What B was built from; a different table means a different B.
struct Signature {
  int buses = -1;
  int branches = -1;
  std::vector<int> tap;
  std::vector<int> z;
  std::vector<float> x;
  std::vector<int> swing;  // buses of type 3 (indices): they may be the references of islands
};

Signature kept;                   // of the network the factor belongs to
std::unique_ptr<B_Solver> solver;  // nullptr while no usable factor is kept
std::vector<int> references;       // of the kept factor: one bus index per island
bool kept_usable = false;          // false: the kept network cannot be solved (already reported)
bool last_ok = false;

// What the contingency screening reads back: the signed flows (double) of every computed hour,
// and version stamps that say when an hour or the kept factor changed.
std::vector<double> flows[HOURS];
unsigned results_counter = 0;
unsigned hour_stamp[HOURS];
unsigned factor_stamp = 0;

bool same_as_kept() {
  if (kept.buses != bus_num || kept.branches != branch_num) return false;
  size_t m = static_cast<size_t>(branch_num);
  for (size_t k = 0; k < m; ++k)
    if (kept.tap[k] != branch[k].tap_bus || kept.z[k] != branch[k].z_bus) return false;
  for (size_t k = 0; k < m; ++k)  // bit pattern, so a NaN still equals itself
    if (std::memcmp(&kept.x[k], &branch[k].x, sizeof(float)) != 0) return false;
  size_t s = 0;
  for (int i = 0; i < bus_num; ++i)
    if (bus[i].type == 3 && (s >= kept.swing.size() || kept.swing[s++] != i)) return false;
  return s == kept.swing.size();
}

void remember_network() {
  kept.buses = bus_num;
  kept.branches = branch_num;
  kept.tap.resize(branch_num);
  kept.z.resize(branch_num);
  kept.x.resize(branch_num);
  for (int k = 0; k < branch_num; ++k) {
    kept.tap[k] = branch[k].tap_bus;
    kept.z[k] = branch[k].z_bus;
    kept.x[k] = branch[k].x;
  }
  kept.swing.clear();
  for (int i = 0; i < bus_num; ++i)
    if (bus[i].type == 3) kept.swing.push_back(i);
  factor_stamp = ++results_counter;
}

// True when B can be built; otherwise every problem goes to stderr.
bool network_solvable() {
  std::vector<std::string> problems = topology_problems();
  for (const std::string& p : problems) std::fprintf(stderr, "Load flow not run: %s\n", p.c_str());
  return problems.empty();
}

}  // namespace

void table_branch_ends(std::vector<int>* tap, std::vector<int>* z, std::vector<double>* x) {
  tap->resize(branch_num);
  z->resize(branch_num);
  x->resize(branch_num);
  for (int k = 0; k < branch_num; ++k) {
    (*tap)[k] = branch[k].tap_bus - 1;
    (*z)[k] = branch[k].z_bus - 1;
    (*x)[k] = branch[k].x;
  }
}

namespace {

// Checks the network and, when sound, factors B on the islands' reference buses (*refs). nullptr
// (reported) otherwise.
std::unique_ptr<B_Solver> prepare_factor(std::vector<int>* refs) {
  if (!network_solvable()) return nullptr;
  std::vector<int> tap, z;
  std::vector<double> x;
  table_branch_ends(&tap, &z, &x);
  *refs = table_island_references().references;
  auto s = std::make_unique<B_Solver>();
  if (!s->factor(bus_num, tap, z, x, *refs)) {
    std::fprintf(stderr, "Load flow: the susceptance matrix of this network is singular; no flows computed.\n");
    return nullptr;
  }
  return s;
}

void drop_kept() {
  solver.reset();
  references.clear();
  kept_usable = false;
  kept.buses = kept.branches = -1;
  factor_stamp = ++results_counter;
}

// ---- one hour -----------------------------------------------------------------------------------

void flows_of_hour(B_Solver& s, int h) {
  const int n = bus_num;
  const int m = branch_num;
  std::vector<double> theta(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) theta[i] = (double)bus_dsp[i].gen[h] - (double)bus_dsp[i].load[h];
  // A phase shifter moves phase_shift_mw(k) from its z bus to its tap bus, as a pair of injections.
  for (int k = 0; k < m; ++k) {
    const double shift = phase_shift_mw(k);
    if (shift == 0.0) continue;
    theta[branch[k].tap_bus - 1] += shift;
    theta[branch[k].z_bus - 1] -= shift;
  }
  s.solve(theta.data());

  carregamento_perc[h] = 0;
  max_carregamento_perc[h] = 0;
  std::vector<double>& f = flows[h];
  f.resize(m);
  hour_stamp[h] = ++results_counter;
  for (int k = 0; k < m; ++k) {
    int t = branch[k].tap_bus - 1;
    int z = branch[k].z_bus - 1;
    double signed_flow = (theta[t] - theta[z]) / branch[k].x - phase_shift_mw(k);
    f[k] = signed_flow;
    branch_dsp[k].flow_signed[h] = (float)signed_flow;
    // Magnitude of the quotient, so a negative (series-compensating) reactance gives no negative flow.
    branch_dsp[k].flow[h] = (float)std::fabs(signed_flow);
    float capacity = branch_dsp[k].capacity;
    branch_dsp[k].percent[h] = capacity == 0.0f ? 0.0f : (float)((double)branch_dsp[k].flow[h] / capacity * 100.0);
    carregamento_perc[h] += branch_dsp[k].percent[h];
    if (branch_dsp[k].percent[h] > max_carregamento_perc[h]) max_carregamento_perc[h] = branch_dsp[k].percent[h];
  }
  carregamento_perc[h] = m > 0 ? carregamento_perc[h] / m : 0.0f;
}

}  // namespace

double phase_shift_mw(int k) {
  const float angle = branch[k].phase_angle;
  if (angle == 0.0f || !std::isfinite(angle)) return 0.0;
  return kSystemBaseMva * (angle * (M_PI / 180.0)) / branch[k].x;
}

bool loadflow_last_ok() { return last_ok; }

unsigned loadflow_factor_version() { return factor_stamp; }

const double* loadflow_flows(int h) {
  if (!hour_is_valid(h) || branch_num < 0 || flows[h].size() != static_cast<size_t>(branch_num)) return nullptr;
  return flows[h].data();
}

unsigned loadflow_hour_version(int h) { return hour_is_valid(h) ? hour_stamp[h] : 0; }

unsigned loadflow_results_version() { return results_counter; }

void loadflow_forget_factor() { drop_kept(); }

bool loadflow_factor_kept() { return solver && kept_usable; }

const std::vector<int>& loadflow_references() {
  static const std::vector<int> none;
  return loadflow_factor_kept() ? references : none;
}

void simulator(int h) {
  last_ok = false;
  if (!hour_is_valid(h)) {
    std::fprintf(stderr, "Load flow not run: hour %d is outside 0..%d.\n", h, HOURS - 1);
    return;
  }
  if (bus_num < 1 || bus_num != bus_rows() || branch_num < 0 || branch_num != branch_rows()) {
    drop_kept();
    network_solvable();  // reports the counts
    return;
  }
  if (!loadflow_keep_factor) {
    drop_kept();
    std::vector<int> refs;
    std::unique_ptr<B_Solver> once = prepare_factor(&refs);
    if (!once) return;
    flows_of_hour(*once, h);
    last_ok = true;
    return;
  }
  if (!same_as_kept()) {
    drop_kept();
    solver = prepare_factor(&references);
    kept_usable = solver != nullptr;
    remember_network();
  } else if (!kept_usable) {
    std::fprintf(stderr, "Load flow not run for hour %d: the network cannot be solved (see above).\n", h);
  }
  if (!kept_usable) return;
  flows_of_hour(*solver, h);
  last_ok = true;
}
