// Ranking the branches by how close the day brings them to their limits, base case and N-1.
#include "security/stress.h"

#include <algorithm>

#include "model/state.h"
#include "security/n1.h"

namespace {

// The rows n1_update filled (one per branch of the tables).
int branches() { return static_cast<int>(n1_dsp.size()); }

}  // namespace

// The peak starts at hour 0's loading and moves only on a strictly higher one, so a tie keeps the
// earlier hour: 60, 80, 80 gives 80 at hour 1.
Stress_Row stress_row(int k, const bool screened[HOURS]) {
  Stress_Row r{k, branch_dsp[k].percent[0], 0, 0, 0, -1, -1};
  for (int h = 0; h < HOURS; ++h) {
    const float base = branch_dsp[k].percent[h];
    if (base >= carregamento_overload) ++r.hours_over;
    if (base > r.peak_pct) {
      r.peak_pct = base;
      r.peak_hour = h;
    }
    if (!screened[h]) continue;
    const float worst = n1_dsp[k].worst_percent[h];
    // The test on n1_peak_hour takes the first screened hour whatever its loading, even 0, so the
    // peak, its hour and its outage come from the same hour.
    if (r.n1_peak_hour < 0 || worst > r.n1_peak_pct) {
      r.n1_peak_pct = worst;
      r.n1_peak_hour = h;
      r.n1_worst_outage = n1_dsp[k].worst_outage[h];
    }
  }
  return r;
}

// The index settles full ties, so the ranking does not depend on how std::sort treats equal rows.
bool stress_worse(const Stress_Row& a, const Stress_Row& b) {
  if (a.n1_peak_pct != b.n1_peak_pct) return a.n1_peak_pct > b.n1_peak_pct;
  if (a.peak_pct != b.peak_pct) return a.peak_pct > b.peak_pct;
  if (a.hours_over != b.hours_over) return a.hours_over > b.hours_over;
  return a.branch < b.branch;
}

std::vector<Stress_Row> stress_ranking() {
  n1_update();
  bool every_hour[HOURS];
  for (bool& h : every_hour) h = true;
  std::vector<Stress_Row> rows;
  for (int k = 0; k < branches(); ++k) rows.push_back(stress_row(k, every_hour));
  std::sort(rows.begin(), rows.end(), stress_worse);
  return rows;
}

Critical_Hour critical_hour() {
  n1_update();
  Critical_Hour c{-1, 0, 0};
  if (branches() == 0) return c;
  // Starting below 0 lets hour 0 win even when its loadings are 0; hour -1 is left for a network
  // without branches.
  float best = -1;
  for (int h = 0; h < HOURS; ++h) {
    float highest = std::max(max_carregamento_perc[h], n1_max_perc[h]);
    if (highest > best) {
      best = highest;
      c = Critical_Hour{h, max_carregamento_perc[h], n1_max_perc[h]};
    }
  }
  return c;
}
