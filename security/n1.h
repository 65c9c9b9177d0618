// N-1 contingency screening over the day: for every hour and every single branch outage, the flow
// of every other branch, from line outage distribution factors of the load flow's kept inverse.
//
// Index:
//   results     N1_Hourly, n1_dsp, n1_islanding, n1_max_perc, n1_available
//   keeping up  n1_update (call before reading the results), n1_forget
//   one outage  n1_flow_after_outage
#pragma once

#include <vector>

#include "model/state.h"

// Per branch l: at each hour, the highest post-contingency flow magnitude over every outage k != l
// that leaves the network connected, and that outage. When no such outage exists the base values
// stand and worst_outage is -1.
struct N1_Hourly {
  float worst_flow[HOURS];     // MW, never negative
  float worst_percent[HOURS];  // 100 * worst_flow / capacity, 0 when capacity is 0
  int worst_outage[HOURS];     // branch index, -1 for none
};

// One row per branch of the tables (branch_rows()) once n1_update has run.
extern std::vector<N1_Hourly> n1_dsp;
extern std::vector<char> n1_islanding;  // 1: the outage of this branch splits the network
extern float n1_max_perc[HOURS];         // highest worst_percent of each hour

// True when the results describe the load flow's network; false when the load flow kept no
// inverse (none solved yet, a singular network, or the inverse not reused): then every worst
// value is the base value and no outage is named.
bool n1_available();

// Brings the results in step with the load flow: rebuilds the distribution factors when the
// network changed and recomputes the hours whose load flow ran again (a what-if, "Undo").
// Cheap when nothing changed.
void n1_update();

// Drops the distribution factors (the next n1_update rebuilds them and every hour).
void n1_forget();

// Signed flow (MW, positive from tap_bus to z_bus) of branch l at hour h after the outage of
// branch k, from the last n1_update. False when k's outage splits the network, the indices or the
// hour are out of range, or no results are available; *mw is then left alone. The outaged branch
// itself carries 0.
bool n1_flow_after_outage(int h, int k, int l, double* mw);
