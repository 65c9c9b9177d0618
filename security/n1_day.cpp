// The N-1 results of the day: per branch and hour the worst post-contingency flow and its outage,
// kept in step with the load flow through its version stamps.
#include <climits>
#include <cmath>
#include <vector>

#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_factors.h"

std::vector<N1_Hourly> n1_dsp;
std::vector<char> n1_islanding;
float n1_max_perc[HOURS];

namespace {

N1_Factors factors;
bool have_factors = false;
bool ever_updated = false;
unsigned seen_results = 0;
unsigned seen_inverse = 0;
unsigned seen_hour[HOURS];

// Signed base flows of hour h in double precision, as the load flow computes them.
void base_flows(int h, std::vector<double>& f) {
  const double* angle = loadflow_angles(h);
  f.assign(factors.branches, 0.0);  // an hour never solved has no flows
  if (!angle) return;
  for (int l = 0; l < factors.branches; ++l) f[l] = (angle[factors.tap[l]] - angle[factors.z[l]]) / factors.x[l];
}

float percent_of(int l, float flow) {
  float capacity = branch_dsp[l].capacity;
  return capacity == 0.0f ? 0.0f : (float)((double)flow / capacity * 100.0);
}

void base_only(int h) {
  const int m = static_cast<int>(n1_dsp.size());
  n1_max_perc[h] = 0;
  for (int l = 0; l < m; ++l) {
    n1_dsp[l].worst_flow[h] = branch_dsp[l].flow[h];
    n1_dsp[l].worst_percent[h] = branch_dsp[l].percent[h];
    n1_dsp[l].worst_outage[h] = -1;
    if (n1_dsp[l].worst_percent[h] > n1_max_perc[h]) n1_max_perc[h] = n1_dsp[l].worst_percent[h];
  }
}

// The worst case of branch l over outage slots [from, to) of one hour: the largest magnitude, and
// of equal ones the first slot.
inline void scan(const double* row, const double* carried, double base, size_t from, size_t to, double& worst,
                 long& slot) {
  for (size_t c = from; c < to; ++c) {
    double a = std::fabs(base + row[c] * carried[c]);
    if (a > worst) {
      worst = a;
      slot = static_cast<long>(c);
    }
  }
}

// Screens the given hours together, branch by branch, so that each row of factors is read from
// memory once for all of them.
void screen_hours(const std::vector<int>& hours) {
  const int m = factors.branches;
  const size_t q = factors.outages.size();
  const size_t count = hours.size();
  std::vector<std::vector<double>> f(count);
  std::vector<double> carried(count * q);  // what each outage carried before, hour by hour
  for (size_t i = 0; i < count; ++i) {
    base_flows(hours[i], f[i]);
    for (size_t c = 0; c < q; ++c) carried[i * q + c] = f[i][factors.outages[c]];
  }

  for (int l = 0; l < m; ++l) {
    // With no outage to screen (q == 0) the factors and carried flows are empty: no element to take.
    const double* row = factors.lodf.data() + static_cast<size_t>(l) * q;
    // The outage of l itself is no contingency for l: scan around its slot.
    const size_t own = factors.outage_slot[l] < 0 ? q : static_cast<size_t>(factors.outage_slot[l]);
    N1_Hourly& r = n1_dsp[l];
    for (size_t i = 0; i < count; ++i) {
      const int h = hours[i];
      double worst = -1;
      long slot = -1;
      const double* before = carried.data() + i * q;
      scan(row, before, f[i][l], 0, own, worst, slot);
      if (own < q) scan(row, before, f[i][l], own + 1, q, worst, slot);
      if (slot < 0) {  // no outage partner: the base case stands
        r.worst_flow[h] = branch_dsp[l].flow[h];
        r.worst_percent[h] = branch_dsp[l].percent[h];
        r.worst_outage[h] = -1;
      } else {
        r.worst_flow[h] = (float)worst;
        r.worst_percent[h] = percent_of(l, r.worst_flow[h]);
        r.worst_outage[h] = factors.outages[slot];
      }
    }
  }
  for (int h : hours) {
    n1_max_perc[h] = 0;
    for (int l = 0; l < m; ++l)
      if (n1_dsp[l].worst_percent[h] > n1_max_perc[h]) n1_max_perc[h] = n1_dsp[l].worst_percent[h];
  }
}

void rebuild_factors() {
  have_factors = build_n1_factors(factors);
  seen_inverse = loadflow_inverse_version();
  const size_t m = n1_islanding.size();
  for (size_t k = 0; k < m; ++k)
    n1_islanding[k] = have_factors && k < factors.islanding.size() && factors.islanding[k];
  for (int h = 0; h < HOURS; ++h) seen_hour[h] = UINT_MAX;  // every hour again
}

}  // namespace

bool n1_available() { return have_factors; }

void n1_forget() {
  factors = N1_Factors{};
  have_factors = false;
  ever_updated = false;
}

void n1_update() {
  const unsigned now = loadflow_results_version();
  if (ever_updated && now == seen_results) return;
  ever_updated = true;
  seen_results = now;
  const size_t rows = static_cast<size_t>(branch_rows());
  if (n1_dsp.size() != rows || n1_islanding.size() != rows) {  // a new network: every row again
    n1_dsp.assign(rows, N1_Hourly{});
    n1_islanding.assign(rows, 0);
    have_factors = false;
  }
  if (!have_factors || loadflow_inverse_version() != seen_inverse || factors.buses != bus_num ||
      factors.branches != branch_num)
    rebuild_factors();
  std::vector<int> stale;
  for (int h = 0; h < HOURS; ++h) {
    const unsigned stamp = loadflow_hour_version(h);
    if (stamp == seen_hour[h]) continue;
    seen_hour[h] = stamp;
    stale.push_back(h);
  }
  if (have_factors)
    screen_hours(stale);
  else
    for (int h : stale) base_only(h);
}

bool n1_flow_after_outage(int h, int k, int l, double* mw) {
  if (!have_factors || !hour_is_valid(h) || k < 0 || l < 0 || k >= factors.branches || l >= factors.branches)
    return false;
  const int slot = factors.outage_slot[k];
  if (slot < 0) return false;
  if (k == l) {
    *mw = 0;
    return true;
  }
  const double* angle = loadflow_angles(h);
  if (!angle) return false;
  auto flow = [&](int b) { return (angle[factors.tap[b]] - angle[factors.z[b]]) / factors.x[b]; };
  *mw = flow(l) + factors.lodf[static_cast<size_t>(l) * factors.outages.size() + slot] * flow(k);
  return true;
}
