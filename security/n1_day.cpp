// The N-1 results of the day: per branch and hour the worst post-contingency flow and its outage,
// kept in step with the load flow through its version stamps.
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "model/b_solver.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_screen.h"

std::vector<N1_Hourly> n1_dsp;
std::vector<char> n1_islanding;
float n1_max_perc[HOURS];

namespace {

bool have_results = false;   // the results come from screening the kept factor's network
unsigned seen_factor = 0;    // the factor version the results belong to
unsigned seen_hour[HOURS];   // per hour, the load flow's stamp its results were made from
bool ever_updated = false;
unsigned seen_results = 0;

void every_hour_stale() {
  for (unsigned& s : seen_hour) s = UINT_MAX;
}

// One row per branch of the tables, and results of the kept factor's network; otherwise all anew.
void follow_network() {
  const size_t rows = static_cast<size_t>(branch_rows());
  if (n1_dsp.size() != rows || n1_islanding.size() != rows || seen_factor != loadflow_factor_version()) {
    n1_dsp.assign(rows, N1_Hourly{});
    n1_islanding.assign(rows, 0);
    seen_factor = loadflow_factor_version();
    have_results = false;
    every_hour_stale();
  }
}

void highest_of_hour(int h) {
  n1_max_perc[h] = 0;
  for (const N1_Hourly& r : n1_dsp)
    if (r.worst_percent[h] > n1_max_perc[h]) n1_max_perc[h] = r.worst_percent[h];
}

// The base case shown for every branch at hour h (until a screening of h is stored).
void base_values(int h) {
  for (size_t l = 0; l < n1_dsp.size(); ++l) {
    n1_dsp[l].worst_flow[h] = branch_dsp[l].flow[h];
    n1_dsp[l].worst_percent[h] = branch_dsp[l].percent[h];
    n1_dsp[l].worst_outage[h] = -1;
  }
  highest_of_hour(h);
}

// The base case stands for every branch at hour h.
void base_only(int h) {
  base_values(h);
  seen_hour[h] = loadflow_hour_version(h);
}

// The single outage n1_flow_after_outage asks for: a factor of the network and the last outage's
// distribution factors.
struct Single {
  unsigned factor_version = 0;
  N1_Inputs network;
  std::unique_ptr<B_Solver> solver;
  int outage = -1;
  std::vector<double> angles, ptdf;
} single;

}  // namespace

bool n1_available() { return have_results && seen_factor == loadflow_factor_version(); }

void n1_forget() {
  n1_dsp.clear();
  n1_islanding.clear();
  have_results = false;
  ever_updated = false;
  every_hour_stale();
  single = Single{};
}

std::vector<int> n1_stale_hours() {
  follow_network();
  std::vector<int> hours;
  for (int h = 0; h < HOURS; ++h)
    if (loadflow_hour_version(h) != seen_hour[h]) hours.push_back(h);
  return hours;
}

void n1_store(const N1_Inputs& in, const N1_Screened& s) {
  follow_network();
  if (in.factor_version != loadflow_factor_version() || in.tap.size() != n1_dsp.size() ||
      s.islanding.size() != n1_dsp.size() || s.hours != in.hours)
    return;  // made for another network
  have_results = true;
  n1_islanding = s.islanding;
  const size_t count = in.hours.size();
  for (size_t i = 0; i < count; ++i) {
    const int h = in.hours[i];
    if (!hour_is_valid(h) || loadflow_hour_version(h) != in.hour_versions[i]) continue;  // ran again since
    for (size_t l = 0; l < n1_dsp.size(); ++l) {
      const size_t at = l * count + i;
      n1_dsp[l].worst_flow[h] = s.worst_flow[at];
      n1_dsp[l].worst_percent[h] = s.worst_percent[at];
      n1_dsp[l].worst_outage[h] = s.worst_outage[at];
    }
    highest_of_hour(h);
    seen_hour[h] = in.hour_versions[i];
  }
}

bool n1_begin(N1_Inputs& in) {
  std::vector<int> stale = n1_stale_hours();
  // Hours the load flow never solved for this network keep their base values.
  std::vector<int> solved;
  for (int h : stale)
    if (loadflow_flows(h) && loadflow_factor_kept())
      solved.push_back(h);
    else
      base_only(h);
  if (solved.empty()) return false;
  for (int h : solved) base_values(h);  // what the views show until the screening is stored
  if (n1_inputs(solved, in)) return true;
  have_results = false;
  for (int h : solved) base_only(h);
  return false;
}

void n1_finish(const N1_Inputs& in, const N1_Screened* screened) {
  if (screened) {
    n1_store(in, *screened);
    return;
  }
  follow_network();
  if (in.factor_version != loadflow_factor_version()) return;  // made for another network
  have_results = false;
  for (size_t i = 0; i < in.hours.size(); ++i)
    if (hour_is_valid(in.hours[i]) && loadflow_hour_version(in.hours[i]) == in.hour_versions[i])
      base_only(in.hours[i]);
}

void n1_update() {
  const unsigned now = loadflow_results_version();
  if (ever_updated && now == seen_results && n1_dsp.size() == static_cast<size_t>(branch_rows())) return;
  ever_updated = true;
  seen_results = now;
  N1_Inputs in;
  if (!n1_begin(in)) return;
  N1_Screened screened;
  n1_finish(in, n1_screen(in, screened) ? &screened : nullptr);
}

bool n1_flow_after_outage(int h, int k, int l, double* mw) {
  if (!n1_available() || !hour_is_valid(h) || k < 0 || l < 0 || k >= branch_num || l >= branch_num ||
      static_cast<size_t>(branch_num) != n1_dsp.size() || n1_islanding[k])
    return false;
  const double* f = loadflow_flows(h);
  if (!f) return false;
  if (single.factor_version != loadflow_factor_version() || !single.solver) {
    single = Single{};
    if (!n1_inputs({}, single.network)) return false;
    single.solver = std::make_unique<B_Solver>();
    const N1_Inputs& n = single.network;
    if (!single.solver->factor(n.buses, n.tap, n.z, n.x, n.references)) {
      single = Single{};
      return false;
    }
    single.factor_version = loadflow_factor_version();
  }
  if (single.outage != k) {
    n1_outage_factors(*single.solver, single.network, k, single.angles, single.ptdf);
    single.outage = k;
  }
  if (k == l) {
    *mw = 0;
    return true;
  }
  *mw = f[l] + single.ptdf[l] / (1.0 - single.ptdf[k]) * f[k];
  return true;
}
