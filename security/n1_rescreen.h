// One hour screened again after its injections changed (a what-if), from what a whole screening of
// it kept (security/n1_kept.h), with far fewer solves than the whole screening's one per outage.
//
// The flows change by d = new - screened. Each branch's kept candidates give their new
// post-outage flows exactly, and every other outage's lies within the kept interval moved by d_l
// and widened by reach_l * max |d_k|. The outages whose flow changed most are solved for (one
// solve each gives their post-outage flows on every branch), which narrows the widening to the
// change of the others; a branch whose candidates still cannot be shown to hold its worst case is
// solved for itself: B being symmetric, one solve with its end injections gives PTDF(l, k) for
// every outage k, hence its whole row. How many outages are solved for is chosen to make the two
// kinds of solves together fewest.
#pragma once

struct N1_Control;
struct N1_Inputs;
struct N1_Kept;
struct N1_Screened;

// The solves a screening again took.
struct N1_Rescreen_Count {
  int columns = 0;  // outages solved for (the flows that changed most)
  int rows = 0;     // branches solved for (their candidates could not show their worst case)
};

// Screens in (one hour, in.hours.size() == 1) again from what a screening of the same network
// kept (N1_Control::keep), in which the same hour is at `index`. out is what n1_screen would give
// for in (its kept stays empty). False when cancelled, when B cannot be factored, or when `kept`
// does not fit the inputs (screen them whole instead). Throws std::bad_alloc.
bool n1_rescreen(const N1_Inputs& in, const N1_Kept& kept, int index, N1_Screened& out, const N1_Control& control,
                 N1_Rescreen_Count* count = nullptr);
