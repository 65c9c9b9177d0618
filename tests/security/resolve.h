// The oracle of the N-1 tests: the load flow solved again with one branch taken out of the table.
#pragma once

#include <vector>

#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"

// Signed flows (MW) of every branch at hour h with branch k removed from the tables, by a new load
// flow on the shortened table (indices as before, k's own entry 0). Empty when the load flow
// refuses the network without k (it splits). The tables and hour h are put back afterwards, but
// the load flow's kept state is then that of hour h alone: read the N-1 results before.
inline std::vector<double> resolve_without(int k, int h) {
  const std::vector<Branch_Record> saved_branch = branch;
  const std::vector<Branch_Graphic> saved_graphic = Gbranch;
  const std::vector<Branch_Hourly> saved_hourly = branch_dsp;
  const int m = branch_num;
  for (int l = k; l + 1 < m; ++l) {
    branch[l] = saved_branch[l + 1];
    Gbranch[l] = saved_graphic[l + 1];
    branch_dsp[l] = saved_hourly[l + 1];
  }
  branch_num = m - 1;
  simulator(h);
  std::vector<double> flows;
  if (loadflow_last_ok()) {
    flows.assign(m, 0.0);
    for (int l = 0; l < m; ++l)
      if (l != k) flows[l] = branch_dsp[l < k ? l : l - 1].flow_signed[h];
  }
  branch = saved_branch;
  Gbranch = saved_graphic;
  branch_dsp = saved_hourly;
  branch_num = m;
  simulator(h);  // hour h of the whole network again
  return flows;
}

// Every post-contingency flow of hour h from the N-1 screening: after[k][l], empty row when k
// splits the network.
inline std::vector<std::vector<double>> n1_flows(int h) {
  n1_update();
  std::vector<std::vector<double>> after(branch_num);
  for (int k = 0; k < branch_num; ++k) {
    double mw = 0;
    if (!n1_flow_after_outage(h, k, 0, &mw)) continue;
    after[k].resize(branch_num);
    for (int l = 0; l < branch_num; ++l) n1_flow_after_outage(h, k, l, &after[k][l]);
  }
  return after;
}
