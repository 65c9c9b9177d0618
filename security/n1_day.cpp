// The N-1 results of the day: per branch and hour the worst post-contingency flow and its outage,
// kept in step with the load flow through its version stamps and, behind them, its flows.
//
// Sections: per hour | results | tasks | one outage
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "model/b_solver.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_kept.h"
#include "security/n1_rescreen.h"
#include "security/n1_screen.h"

std::vector<N1_Hourly> n1_dsp;
std::vector<char> n1_islanding;
float n1_max_perc[HOURS];

namespace {

// ---- per hour ----

// What is known of one hour.
struct Hour {
  unsigned stamp = UINT_MAX;   // the load flow's stamp the shown results follow (UINT_MAX: stale)
  bool screened = false;       // the shown results are a screening's, not the base values
  std::vector<double> flow;    // the flows they were screened at (empty: none)
  // The hour's last whole screening: what it kept (at kept_index) and its results, shown again
  // when the hour's flows come back to its.
  std::shared_ptr<const N1_Kept> kept;
  int kept_index = -1;
  std::vector<float> kept_flow, kept_percent;
  std::vector<int> kept_outage;
};

Hour hours[HOURS];
bool have_results = false;   // the results come from screening the kept factor's network
unsigned seen_factor = 0;    // the factor version the results belong to
bool ever_updated = false;
unsigned seen_results = 0;
unsigned results_version = 1;

void forget_hours() {
  for (Hour& h : hours) h = Hour{};
}

// One row per branch of the tables, and results of the kept factor's network; otherwise all anew.
void follow_network() {
  const size_t rows = static_cast<size_t>(branch_rows());
  if (n1_dsp.size() != rows || n1_islanding.size() != rows || seen_factor != loadflow_factor_version()) {
    n1_dsp.assign(rows, N1_Hourly{});
    n1_islanding.assign(rows, 0);
    ++results_version;
    seen_factor = loadflow_factor_version();
    have_results = false;
    forget_hours();
  }
}

// The load flow's flows of hour h are `flow` (branch_num of them, at stride `stride`).
bool same_flows(int h, const double* flow, size_t stride) {
  const double* now = loadflow_flows(h);
  if (!now || static_cast<size_t>(branch_num) != n1_dsp.size()) return false;
  for (size_t l = 0; l < n1_dsp.size(); ++l)
    if (now[l] != flow[l * stride]) return false;
  return true;
}

// ---- results ----

// Called after every change of hour h's results.
void highest_of_hour(int h) {
  ++results_version;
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
  hours[h].screened = false;
  hours[h].flow.clear();
}

// The base case stands for every branch at hour h, until its load flow runs again.
void base_only(int h) {
  base_values(h);
  hours[h].stamp = loadflow_hour_version(h);
}

// Hour h shows results screened at the given flows (branch_num of them, at stride `stride`).
void show(int h, const float* flow, const float* percent, const int* outage, size_t stride, const double* flows,
          size_t flow_stride) {
  Hour& hour = hours[h];
  for (size_t l = 0; l < n1_dsp.size(); ++l) {
    n1_dsp[l].worst_flow[h] = flow[l * stride];
    n1_dsp[l].worst_percent[h] = percent[l * stride];
    n1_dsp[l].worst_outage[h] = outage[l * stride];
  }
  highest_of_hour(h);
  hour.flow.resize(n1_dsp.size());
  for (size_t l = 0; l < n1_dsp.size(); ++l) hour.flow[l] = flows[l * flow_stride];
  hour.screened = true;
  hour.stamp = loadflow_hour_version(h);
}

// Takes in hour h if it needs no screening; false when it does.
bool in_step_without_screening(int h) {
  Hour& hour = hours[h];
  if (loadflow_hour_version(h) == hour.stamp) return true;
  if (!loadflow_flows(h) || !loadflow_factor_kept()) {  // cannot be screened
    base_only(h);
    return true;
  }
  if (hour.screened && same_flows(h, hour.flow.data(), 1)) {  // ran again, same flows
    hour.stamp = loadflow_hour_version(h);
    return true;
  }
  if (hour.kept && same_flows(h, &hour.kept->flow[hour.kept_index], hour.kept->hours)) {  // back ("Undo")
    show(h, hour.kept_flow.data(), hour.kept_percent.data(), hour.kept_outage.data(), 1,
         &hour.kept->flow[hour.kept_index], hour.kept->hours);
    return true;
  }
  return false;
}

// ---- one outage ----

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

unsigned n1_results_version() { return results_version; }

bool n1_available() { return have_results && seen_factor == loadflow_factor_version(); }

bool n1_hour_screened(int h) {
  return hour_is_valid(h) && n1_available() && hours[h].screened && hours[h].stamp == loadflow_hour_version(h);
}

void n1_forget() {
  ++results_version;
  n1_dsp.clear();
  n1_islanding.clear();
  have_results = false;
  ever_updated = false;
  forget_hours();
  single = Single{};
}

std::vector<int> n1_stale_hours() {
  follow_network();
  std::vector<int> stale;
  for (int h = 0; h < HOURS; ++h)
    if (loadflow_hour_version(h) != hours[h].stamp) stale.push_back(h);
  return stale;
}

// ---- tasks ----

std::vector<N1_Task> n1_plan() {
  std::vector<N1_Task> tasks;
  std::vector<int> whole;
  for (int h : n1_stale_hours()) {
    if (in_step_without_screening(h)) continue;
    base_values(h);  // what the views show until the screening is stored
    if (hours[h].kept) {
      N1_Task t;
      t.kept = hours[h].kept;
      t.kept_index = hours[h].kept_index;
      if (n1_inputs({h}, t.in))
        tasks.push_back(std::move(t));
      else
        base_only(h);
    } else {
      whole.push_back(h);
    }
  }
  if (!whole.empty()) {
    N1_Task t;
    if (n1_inputs(whole, t.in)) {
      tasks.push_back(std::move(t));
    } else {
      have_results = false;
      for (int h : whole) base_only(h);
    }
  }
  return tasks;
}

bool n1_run(const N1_Task& task, N1_Screened& out, const N1_Control& control) {
  if (task.kept) return n1_rescreen(task.in, *task.kept, task.kept_index, out, control);
  N1_Control whole = control;
  whole.keep = true;
  return n1_screen(task.in, out, whole);
}

void n1_store(const N1_Inputs& in, const N1_Screened& s) {
  follow_network();
  const size_t count = in.hours.size();
  if (in.factor_version != loadflow_factor_version() || in.tap.size() != n1_dsp.size() ||
      s.islanding.size() != n1_dsp.size() || s.hours != in.hours || s.worst_flow.size() != in.tap.size() * count)
    return;  // made for another network
  have_results = true;
  if (n1_islanding != s.islanding) ++results_version;
  n1_islanding = s.islanding;
  for (size_t i = 0; i < count; ++i) {
    const int h = in.hours[i];
    if (!hour_is_valid(h)) continue;
    Hour& hour = hours[h];
    if (s.kept) {  // this hour's last whole screening
      hour.kept = s.kept;
      hour.kept_index = static_cast<int>(i);
      hour.kept_flow.resize(n1_dsp.size());
      hour.kept_percent.resize(n1_dsp.size());
      hour.kept_outage.resize(n1_dsp.size());
      for (size_t l = 0; l < n1_dsp.size(); ++l) {
        hour.kept_flow[l] = s.worst_flow[l * count + i];
        hour.kept_percent[l] = s.worst_percent[l * count + i];
        hour.kept_outage[l] = s.worst_outage[l * count + i];
      }
    }
    if (same_flows(h, &in.flow[i], count))
      show(h, &s.worst_flow[i], &s.worst_percent[i], &s.worst_outage[i], count, &in.flow[i], count);
  }
}

void n1_give_up(const N1_Inputs& in) {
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
  for (const N1_Task& task : n1_plan()) {
    N1_Screened screened;
    if (n1_run(task, screened, N1_Control()))
      n1_store(task.in, screened);
    else
      n1_give_up(task.in);
  }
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
