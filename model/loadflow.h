// DC load flow of one hour, given as the argument (0..23; the view's hour, horario, is not read):
// branch flows (magnitude and signed), loading percent, the hour's mean and maximum; the hour's
// signed flows are kept for the contingency screening.
//
// The DC model: B from 1/x of every branch (parallel branches add), each island solved on its own
// reference bus (bus 1 for its island, the first swing bus, type 3, for each other; an island with
// neither is refused), which takes the island's mismatch; each bus injects its generation minus
// its load; a phase-shifting transformer (the branch's phase_angle,
// degrees) adds the pair of injections phase_shift_mw, so that its flow is
// (theta_tap - theta_z) / x - phase_shift_mw. Reactances are per unit on kSystemBaseMva.
#pragma once

#include <vector>

void simulator(int hour);

// The branch tables' end buses (0-based indices) and reactances, as B is built from them.
void table_branch_ends(std::vector<int>* tap, std::vector<int>* z, std::vector<double>* x);

// The MVA base of the tables' per-unit reactances.
constexpr double kSystemBaseMva = 100.0;

// The flow (MW) branch k's phase shift drives against its own direction when the angles at its
// ends are equal: kSystemBaseMva * phase_angle (radians) / x. 0 for no (or a non-finite) shift.
double phase_shift_mw(int k);

// B depends only on bus_num, the (tap_bus, z_bus, x) of every branch and which buses are swing
// buses (they give the islands' references), so its factor is kept between calls and rebuilt
// whenever any of them changed. Off: factor in every call (benchmarks
// compare the two; the results are the same bit for bit).
extern bool loadflow_keep_factor;

// True when the last simulator() call computed its hour; false when it refused (hour out of
// range, or a network the load flow cannot solve: the reason went to stderr) and left every
// result as it was.
bool loadflow_last_ok();

// Forgets the kept factor; the next call rebuilds it.
void loadflow_forget_factor();

// True when a factor of the current network's B is kept (the last network was solvable).
bool loadflow_factor_kept();

// The reference bus of each island (0-based indices, ascending, bus 1's index 0 first) the kept
// factor was made with; empty when none is kept.
const std::vector<int>& loadflow_references();

// Version stamps, all from one counter that grows with every change: of the kept factor (a new
// network), of hour h's results (its last successful load flow), of any result at all.
unsigned loadflow_factor_version();
unsigned loadflow_hour_version(int h);
unsigned loadflow_results_version();

// Signed flows of hour h (MW, branch_num doubles, positive from tap_bus to z_bus) from its last
// successful load flow; nullptr for an hour outside 0..23 or one not solved for a network of
// branch_num branches.
const double* loadflow_flows(int h);
