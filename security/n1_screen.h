// N-1 screening of some hours of the day, on inputs copied from the tables, so that it can run on
// any thread (a viewer's background thread, say) while the tables change under it.
//
// Per outage k that leaves its island connected: one solve with the factored B gives the angles
// that one MW from k's tap bus to its z bus makes, hence every branch l's distribution factor
// PTDF(l, k); when k goes out, l takes LODF(l, k) = PTDF(l, k) / (1 - PTDF(k, k)) of the flow k
// carried. A network of several islands (each on its own reference bus) is screened island by
// island: an outage is a contingency for the branches of its own island only. No table of factors
// is kept: memory grows with buses + branches x hours. Outages run on several threads; the results
// do not depend on how many.
//
// The worst case of branch l is the highest flow magnitude after any outage k != l; where none is
// above the branch's base flow, the base flow stands and no outage is named. Flows are compared in
// units of 1e-7 MW, and of equal ones the first outage is named.
//
// Memory running out (on this thread or on a worker) throws std::bad_alloc here, once every worker
// has ended; a worker thread that cannot be started is done without.
//
// Index:
//   inputs     N1_Inputs, n1_inputs (main thread: reads the tables and the load flow)
//   results    N1_Screened (and N1_Kept, security/n1_kept.h, when asked for)
//   screening  N1_Control (threads, progress callback, cancel flag, keep), n1_screen
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct N1_Kept;

struct N1_Inputs {
  int buses = 0;
  std::vector<int> tap, z;        // per branch: bus indices (0-based)
  std::vector<double> x;          // per branch: reactance
  std::vector<int> references{0}; // the reference bus of each island (bus indices, ascending)
  std::vector<float> capacity;    // per branch: MW, 0 for none
  std::vector<int> hours;         // the hours screened
  // Per branch l and screened hour i, at [l * hours.size() + i]: the signed base flow (double, as
  // the load flow computed it), and the flow and percent the day shows (the result when l has no
  // outage to screen against).
  std::vector<double> flow;
  std::vector<float> base_flow, base_percent;
  // The load flow's version stamps the inputs were taken at (loadflow.h), so that results stored
  // later can tell whether the network or an hour changed meanwhile.
  unsigned factor_version = 0;
  std::vector<unsigned> hour_versions;  // per screened hour
};

// The inputs for the given hours (each 0..23, once) from the tables and the load flow's kept
// results. False when there is nothing to screen: no factor of this network kept (none solved
// yet, or it cannot be solved), or an hour not solved for it.
bool n1_inputs(const std::vector<int>& hours, N1_Inputs& in);

struct N1_Screened {
  std::vector<int> hours;              // as in the inputs
  // Per branch l and screened hour i, at [l * hours.size() + i]: the highest flow magnitude after
  // any outage k != l in l's island that leaves the island connected, and that k; flows equal to
  // 1e-7 MW count as equal and name the first such k. -1 when no outage raises the flow above its
  // base flow (or there is none): then the base flow and percent stand.
  std::vector<float> worst_flow, worst_percent;
  std::vector<int> worst_outage;
  std::vector<char> islanding;         // per branch: its outage splits its island
  // With N1_Control::keep: what a change of an hour's injections is screened from (n1_rescreen).
  std::shared_ptr<const N1_Kept> kept;
};

struct N1_Control {
  int threads = 0;                                // 0: one per core
  std::function<void(double done)> progress;     // 0..1, from the calling thread, a few times a second
  const std::atomic<bool>* cancel = nullptr;      // set: stop soon, results incomplete
  bool keep = false;                              // keep candidates for n1_rescreen (N1_Screened::kept)
};

// Screens the inputs. False when cancelled or B could not be factored (out is then incomplete).
// Throws std::bad_alloc when memory runs out.
bool n1_screen(const N1_Inputs& in, N1_Screened& out, const N1_Control& control = N1_Control());

// PTDF of every branch for one MW from branch k's tap bus to its z bus, from a factored solver of
// the inputs' network (helper of n1_screen, used on its own for single outages).
class B_Solver;
void n1_outage_factors(B_Solver& solver, const N1_Inputs& in, int k, std::vector<double>& angles,
                       std::vector<double>& ptdf);
