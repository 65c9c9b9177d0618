// N-1 contingency screening over the day: for every hour and every single branch outage that
// leaves the network connected, the flow of every other branch; kept per branch and hour is the
// worst of them (security/n1_screen.h does the screening). In a network of several islands,
// "connected" means that the outage's island stays whole, and an outage counts for the branches
// of its own island only.
//
// Index:
//   results      N1_Hourly, n1_dsp, n1_islanding, n1_max_perc, n1_available
//   keeping up   n1_update (call before reading the results), n1_forget
//   background   n1_stale_hours, then n1_inputs and n1_screen (security/n1_screen.h) on any
//                thread, then n1_store back on the main thread: a screening that takes long
//                (large networks) runs while the viewer goes on; n1_update does the same in one call;
//                n1_begin and n1_finish are its two halves around n1_screen
//                (security/n1_background.h runs it on a thread of its own)
//   one outage   n1_flow_after_outage
#pragma once

#include <vector>

#include "model/state.h"

struct N1_Inputs;
struct N1_Screened;

// Per branch l: at each hour, the highest post-contingency flow magnitude over every outage k != l
// that leaves the network connected, and that outage. When no such outage exists the base values
// stand and worst_outage is -1.
struct N1_Hourly {
  float worst_flow[HOURS];     // MW, never negative
  float worst_percent[HOURS];  // 100 * worst_flow / capacity, 0 when capacity is 0
  int worst_outage[HOURS];     // branch index, -1 for none
};

// One row per branch of the tables (branch_rows()) once n1_update (or n1_store) has run.
extern std::vector<N1_Hourly> n1_dsp;
extern std::vector<char> n1_islanding;  // 1: the outage of this branch splits the network
extern float n1_max_perc[HOURS];        // highest worst_percent of each hour

// True when the results describe the load flow's network; false when the load flow kept no
// factor of B (none solved yet, a singular network, or the factor not kept): then every worst
// value is the base value and no outage is named.
bool n1_available();

// Brings the results in step with the load flow: screens again every hour whose load flow ran
// since (a what-if, "Undo"; all of them for a new network). Cheap when nothing changed.
void n1_update();

// The first half of n1_update: the inputs for the hours that need screening (false when none
// does). Hours that cannot be screened get their base values for good; the others show their
// base values until the screening is stored. Main thread.
bool n1_begin(N1_Inputs& in);

// The second half: stores the screening of in.hours, or, when it failed (screened null), their
// base values. Main thread.
void n1_finish(const N1_Inputs& in, const N1_Screened* screened);

// Forgets every result (the next n1_update screens every hour).
void n1_forget();

// The hours whose results are not in step with the load flow (every hour after a new network).
std::vector<int> n1_stale_hours();

// Stores a screening of in.hours (made from inputs taken by n1_inputs) into the results, unless
// the network changed since the inputs were taken; an hour whose load flow ran again since stays
// stale. Main thread.
void n1_store(const N1_Inputs& in, const N1_Screened& screened);

// Signed flow (MW, positive from tap_bus to z_bus) of branch l at hour h after the outage of
// branch k, from the load flow's last results. False when k's outage splits the network, the
// indices or the hour are out of range, or no results are available; *mw is then left alone.
// The outaged branch itself carries 0. One solve per new k.
bool n1_flow_after_outage(int h, int k, int l, double* mw);
