// N-1 screening of many hours at once (a year, in blocks of days): per branch l and hour, the
// worse of its base flow and the highest flow after any single outage k != l that leaves the
// network connected, and that outage.
//
// The cost of the day's screening is one solve of B per outage; the hours only add multiply-adds.
// Here each outage's distribution factors serve a whole block of hours, and most (branch, outage)
// pairs are left out with a proof: per branch, an interval that the outage's added flow
// (LODF(l, k) x k's flow, over a common scale of the hour) must leave before any hour's key could
// rise above the branch's worst so far, or above a flow an outage is known to reach (the outage
// that mattered most to the branch in the block before). The pairs that pass go through the day's
// kernel (keep_worst) in outage order, so the results are exactly those of screening every pair:
// the same for any block size, any slice of the year and any number of threads.
//
// Work: outages in chunks; the threads solve one chunk's outages while they screen the chunk
// before against their share of the branches, so every branch sees the outages in index order.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class B_Solver;

class Year_Screen {
 public:
  Year_Screen();
  ~Year_Screen();

  // The network: branch ends (0-based bus indices) and reactances, as the load flow builds B.
  // False when B cannot be factored. threads 0: one per core the process may run on (its CPU
  // affinity: a batch system's share of a node). Throws std::bad_alloc.
  bool start(int buses, const std::vector<int>& tap, const std::vector<int>& z, const std::vector<double>& x,
             int threads = 0);

  // Screens a block of `hours` hours: flow[l * hours + i] is branch l's signed flow (MW) at the
  // block's hour i. Afterwards worst(l, i) is the larger flow magnitude of the base case and of
  // every outage (compared in keys, n1_kernel.h), and outage(l, i) the first outage reaching it,
  // -1 when the base flow is the worst. progress (0..1 of this block) is called from the calling
  // thread a few times a second. False when cancelled. Throws std::bad_alloc.
  bool screen(const double* flow, size_t hours, const std::function<void(double)>& progress = nullptr,
              const std::atomic<bool>* cancel = nullptr);

  size_t hours() const { return hours_; }
  double worst(size_t l, size_t i) const { return worst_[l * hours_ + i]; }
  int outage(size_t l, size_t i) const { return static_cast<int>(outage_[l * hours_ + i]); }

  // Per branch: its outage splits the network (or leaves it singular), so it was not screened.
  const std::vector<char>& islanding() const { return islanding_; }

  // Pairs (branch, outage) whose flows went through the kernel, and all pairs, in the last block.
  long long pairs_screened() const { return screened_; }
  long long pairs() const { return pairs_; }

  struct Work;  // a block's shared work (year_screen.cpp)

 private:
  int buses_ = 0, branches_ = 0, threads_ = 1;
  std::vector<int> tap_, z_;
  std::vector<double> x_;
  std::vector<std::unique_ptr<B_Solver>> solvers_;  // one per thread
  std::vector<char> bridge_, islanding_;
  // Per branch: the outage that mattered most to it so far and its LODF (-1: none yet), whose
  // flows bound the worst case from below in the next block.
  std::vector<int> known_outage_;
  std::vector<double> known_lodf_;
  size_t hours_ = 0;
  std::vector<double> threshold_, key_, worst_, outage_;  // [l * hours + i], the kernel's state
  long long screened_ = 0, pairs_ = 0;
};
