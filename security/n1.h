// N-1 contingency screening over the day: for every hour and every single branch outage that
// leaves the network connected, the flow of every other branch; kept per branch and hour is the
// worst of them (security/n1_screen.h does the screening). In a network of several islands,
// "connected" means that the outage's island stays whole, and an outage counts for the branches
// of its own island only.
//
// An hour's results follow its load flow's flows: an hour whose load flow runs again with the same
// flows keeps them, an hour whose flows come back to those of its last whole screening ("Undo")
// gets that screening's results back, and an hour whose injections changed (a what-if) is
// screened again from what that screening kept (security/n1_rescreen.h), in a fraction of the time.
//
// Index:
//   results      N1_Hourly, n1_dsp, n1_islanding, n1_max_perc, n1_available, n1_hour_screened,
//                n1_results_version
//   keeping up   n1_update (call before reading the results), n1_forget
//   in steps     n1_plan (main thread) gives N1_Tasks, n1_run runs one on any thread, n1_store
//                stores it back on the main thread (n1_give_up when it could not run): a
//                screening that takes long (large networks) runs while the viewer goes on
//                (security/n1_background.h runs it on a thread of its own); n1_stale_hours
//   one outage   n1_flow_after_outage
#pragma once

#include <memory>
#include <vector>

#include "model/state.h"
#include "security/n1_screen.h"

struct N1_Kept;

// Per branch l: at each hour, the highest post-contingency flow magnitude over every outage k != l
// that leaves the network connected, and that outage. Where no outage raises the flow above its
// base flow (or none exists) the base values stand and worst_outage is -1.
struct N1_Hourly {
  float worst_flow[HOURS];     // MW, never negative
  float worst_percent[HOURS];  // 100 * worst_flow / capacity, 0 when capacity is 0
  int worst_outage[HOURS];     // branch index, -1 for none
};

// One row per branch of the tables (branch_rows()) once n1_update (or n1_plan) has run.
extern std::vector<N1_Hourly> n1_dsp;
extern std::vector<char> n1_islanding;  // 1: the outage of this branch splits the network
extern float n1_max_perc[HOURS];        // highest worst_percent of each hour

// True when the results describe the load flow's network; false when the load flow kept no
// factor of B (none solved yet, a singular network, or the factor not kept): then every worst
// value is the base value and no outage is named.
bool n1_available();

// True when hour h's results are a screening of its current load flow; false while they are the
// base values shown until it is screened (or for good, when it cannot be).
bool n1_hour_screened(int h);

// Changes whenever the results change (for kept pictures).
unsigned n1_results_version();

// Brings the results in step with the load flow, at once: every hour whose flows changed since
// its results (a what-if, "Undo"; all of them for a new network). Cheap when nothing changed.
// Throws std::bad_alloc when memory runs out.
void n1_update();

// Forgets every result and everything kept (the next n1_update screens every hour whole).
void n1_forget();

// The hours whose results are not in step with the load flow (every hour after a new network).
std::vector<int> n1_stale_hours();

// Work that brings hours in step: a whole screening of in.hours (keeping what a later change of
// their injections is screened from), or one hour screened again from what a whole screening of
// it kept (kept set; in.hours is that one hour, at kept_index in the whole screening).
struct N1_Task {
  N1_Inputs in;
  std::shared_ptr<const N1_Kept> kept;
  int kept_index = -1;
};

// Main thread. Takes in whatever needs no screening (an hour whose load flow ran again with the
// same flows keeps its results; an hour back at the flows of its last whole screening gets that
// screening's results back), shows the base values of every other stale hour until its results
// are stored, and returns the tasks for them: one per hour that has a kept whole screening,
// then one whole screening of the others. Hours that cannot be screened (no factor of B) get their
// base values for good. Throws std::bad_alloc (the inputs are copies).
std::vector<N1_Task> n1_plan();

// Runs a task, on any thread (control.keep is set for whole screenings). False when cancelled or
// when B could not be factored. Throws std::bad_alloc.
bool n1_run(const N1_Task& task, N1_Screened& out, const N1_Control& control);

// Main thread. Stores the screening of in.hours (inputs taken by n1_plan or n1_inputs) for every
// hour whose flows are still those screened (an hour whose load flow ran again with other flows
// stays stale), unless the network changed since; a whole screening's kept candidates are kept
// for screening its hours again.
void n1_store(const N1_Inputs& in, const N1_Screened& screened);

// Main thread. The hours of in could not be screened (n1_run false, not cancelled): their base
// values stand until their load flow runs again.
void n1_give_up(const N1_Inputs& in);

// Signed flow (MW, positive from tap_bus to z_bus) of branch l at hour h after the outage of
// branch k, from the load flow's last results. False when k's outage splits the network, the
// indices or the hour are out of range, or no results are available; *mw is then left alone.
// The outaged branch itself carries 0. One solve per new k.
bool n1_flow_after_outage(int h, int k, int l, double* mw);
