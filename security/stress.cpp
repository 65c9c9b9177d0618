// Ranking the branches by how close the day brings them to their limits, base case and N-1.
#include "security/stress.h"

#include <algorithm>

#include "model/state.h"
#include "security/n1.h"

namespace {

// The rows n1_update filled (one per branch of the tables).
int branches() { return static_cast<int>(n1_dsp.size()); }

}  // namespace

std::vector<Stress_Row> stress_ranking() {
  n1_update();
  std::vector<Stress_Row> rows;
  for (int k = 0; k < branches(); ++k) {
    Stress_Row r{k, 0, 0, 0, 0, 0, -1};
    r.peak_pct = branch_dsp[k].percent[0];
    r.n1_peak_pct = n1_dsp[k].worst_percent[0];
    r.n1_worst_outage = n1_dsp[k].worst_outage[0];
    for (int h = 0; h < HOURS; ++h) {
      float base = branch_dsp[k].percent[h], worst = n1_dsp[k].worst_percent[h];
      if (base >= carregamento_overload) ++r.hours_over;
      if (base > r.peak_pct) {
        r.peak_pct = base;
        r.peak_hour = h;
      }
      if (worst > r.n1_peak_pct) {
        r.n1_peak_pct = worst;
        r.n1_peak_hour = h;
        r.n1_worst_outage = n1_dsp[k].worst_outage[h];
      }
    }
    rows.push_back(r);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const Stress_Row& a, const Stress_Row& b) {
    if (a.n1_peak_pct != b.n1_peak_pct) return a.n1_peak_pct > b.n1_peak_pct;
    if (a.peak_pct != b.peak_pct) return a.peak_pct > b.peak_pct;
    if (a.hours_over != b.hours_over) return a.hours_over > b.hours_over;
    return a.branch < b.branch;
  });
  return rows;
}

Critical_Hour critical_hour() {
  n1_update();
  Critical_Hour c{-1, 0, 0};
  if (branches() == 0) return c;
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
