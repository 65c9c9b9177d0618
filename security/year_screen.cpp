// The year's N-1 screening: a block of hours per call, outages in chunks, pairs left out by proof.
//
// Sections: steps and barrier | bounds (what a pair must pass) | the two kinds of work (solve a
// chunk, screen a run of branches) | Year_Screen.
#include "security/year_screen.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "model/b_solver.h"
#include "security/bridges.h"
#include "security/n1_kernel.h"

using n1_kernel::key_of;
using n1_kernel::kResolution;

namespace {

constexpr int kChunk = 32;       // outages solved in one step and screened in the next
constexpr int kSolveGroup = 4;   // outages per solve call (KLU takes up to four right-hand sides at a time)
constexpr int kBranchRun = 256;  // branches per unit of screening work
// Relative margin of every bound: far above the rounding of the few operations behind each (about
// 1e-16), far below a key (1e-7 MW) at any flow a network carries.
constexpr double kMargin = 1e-12;

// ---- steps and barrier ----------------------------------------------------------------------------

// Every thread waits until all have arrived; the last one runs `last` first.
class Barrier {
 public:
  explicit Barrier(int threads) : threads_(threads) {}
  void set_threads(int threads) { threads_ = threads; }
  template <class F>
  void wait(F last) {
    std::unique_lock<std::mutex> lock(mutex_);
    const unsigned generation = generation_;
    if (++arrived_ == threads_) {
      last();
      arrived_ = 0;
      ++generation_;
      released_.notify_all();
    } else {
      released_.wait(lock, [&] { return generation != generation_; });
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  int threads_, arrived_ = 0;
  unsigned generation_ = 0;
};

// The cores this process may run on (a batch system's share of a node, taskset), else all.
int cores_available() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace

// What the threads share while screening one block.
struct Year_Screen::Work {
  const double* flow;
  size_t hours;
  int m;
  std::vector<double> scale;          // per hour: the mean flow magnitude (1 where it is 0 or not finite)
  std::vector<double> low, high, top;  // per outage k: least and greatest flow / scale, greatest magnitude
  std::vector<double> above, below;   // per branch l: the interval an outage's added flow / scale must stay in
  std::vector<double> unchanged;      // per branch l: an added flow below this leaves its flows as they are
  std::vector<double> impact;         // per branch l: |LODF| x top of its known outage
  // Two chunks in flight: [chunk & 1]. Per chunk outage c: its PTDF row at [c * m], 1 / (1 - PTDF(k, k)),
  // and whether it is screened.
  std::vector<double> ptdf[2];
  std::vector<double> inverse[2];
  std::vector<char> valid[2];
  std::atomic<int> next_solve{0}, next_run{0};
  std::atomic<long long> screened{0};
  int chunks = 0;
  std::atomic<int> step{0};
  bool stop = false;
  const std::atomic<bool>* cancel = nullptr;
  std::mutex mutex;
  std::condition_variable finished;
  int running = 0;
};

namespace {

// ---- bounds ----------------------------------------------------------------------------------------

// Per outage k over the block: its flows over the hour's scale (least, greatest) and its greatest
// magnitude, widened by the margin.
void outage_ranges(Year_Screen::Work& w) {
  const size_t H = w.hours;
  for (int k = 0; k < w.m; ++k) {
    const double* f = w.flow + static_cast<size_t>(k) * H;
    double low = HUGE_VAL, high = -HUGE_VAL, top = 0;
    for (size_t i = 0; i < H; ++i) {
      const double v = f[i] / w.scale[i];
      low = std::min(low, v);
      high = std::max(high, v);
      top = std::max(top, std::fabs(f[i]));
    }
    w.low[k] = low - kMargin * std::fabs(low);
    w.high[k] = high + kMargin * std::fabs(high);
    w.top[k] = top * (1 + kMargin);
  }
}

}  // namespace

// ---- the two kinds of work -------------------------------------------------------------------------

namespace year_screen_detail {

// Branch l's bounds from its worst cases so far and its known outage's flows: an outage whose
// added flow g keeps every hour's |f + g| below ceiling(h) cannot raise a key (nor become the
// final worst case, for the part of the ceiling a known outage reaches), so it is left out.
void branch_bounds(Year_Screen::Work& w, size_t l, const double* key, int known, double known_lodf) {
  const size_t H = w.hours;
  const double* f = w.flow + l * H;
  const double* fk = known >= 0 ? w.flow + static_cast<size_t>(known) * H : nullptr;
  double above = HUGE_VAL, below = -HUGE_VAL, least = HUGE_VAL;
  for (size_t i = 0; i < H; ++i) {
    // A magnitude below (key + 1/2) units rounds to that key at most.
    double ceiling = (key[i] + 0.49999) * kResolution;
    // A magnitude one unit below what an outage reaches at this hour cannot be the hour's worst.
    if (fk) ceiling = std::max(ceiling, std::fabs(f[i] + known_lodf * fk[i]) * (1 - kMargin) - 1.01 * kResolution);
    ceiling *= 1 - kMargin;
    const double e = kMargin * std::fabs(f[i]);
    above = std::min(above, (ceiling - f[i] - e) / w.scale[i]);
    below = std::max(below, (-ceiling - f[i] + e) / w.scale[i]);
    least = std::min(least, std::fabs(f[i]));
  }
  w.above[l] = above - kMargin * std::fabs(above);
  w.below[l] = below + kMargin * std::fabs(below);
  // Added to f, a value under a quarter of f's unit in the last place leaves f as it is.
  w.unchanged[l] = least * 0x1p-55;
}

}  // namespace year_screen_detail

using year_screen_detail::branch_bounds;

namespace {

// Solves outages first .. first + kSolveGroup - 1 of `chunk` (those that do not split the network)
// and writes their PTDF rows into the chunk's buffers.
void solve_group(Year_Screen::Work& w, B_Solver& solver, std::vector<double>& angles, int chunk, int group,
                 int buses, const std::vector<int>& tap, const std::vector<int>& z, const std::vector<double>& x,
                 const std::vector<char>& bridge, std::vector<char>& islanding) {
  const int m = w.m;
  const size_t n = static_cast<size_t>(buses);
  const int first = chunk * kChunk + group * kSolveGroup;
  const int last = std::min({m, first + kSolveGroup, (chunk + 1) * kChunk});
  std::vector<double>& ptdf = w.ptdf[chunk & 1];
  for (int slot = group * kSolveGroup; slot < (group + 1) * kSolveGroup; ++slot) w.valid[chunk & 1][slot] = 0;
  int ks[kSolveGroup];
  int count = 0;
  for (int k = first; k < last; ++k)
    if (!bridge[k]) ks[count++] = k;
  if (count == 0) return;
  std::fill(angles.begin(), angles.begin() + n * count, 0.0);
  for (int c = 0; c < count; ++c) {
    angles[c * n + tap[ks[c]]] += 1.0;
    angles[c * n + z[ks[c]]] -= 1.0;
  }
  solver.solve(angles.data(), count);
  for (int c = 0; c < count; ++c) {
    const int k = ks[c];
    const int slot = k - chunk * kChunk;
    const double* a = &angles[c * n];
    double* p = &ptdf[static_cast<size_t>(slot) * m];
    for (int l = 0; l < m; ++l) p[l] = (a[tap[l]] - a[z[l]]) / x[l];
    const double remainder = 1.0 - p[k];
    if (!(std::fabs(remainder) > n1_kernel::kSingularOutage)) {
      islanding[k] = 1;
      continue;
    }
    w.inverse[chunk & 1][slot] = 1.0 / remainder;
    w.valid[chunk & 1][slot] = 1;
  }
}

}  // namespace

// ---- Year_Screen -----------------------------------------------------------------------------------

Year_Screen::Year_Screen() = default;
Year_Screen::~Year_Screen() = default;

bool Year_Screen::start(int buses, const std::vector<int>& tap, const std::vector<int>& z, const std::vector<double>& x,
                        int threads) {
  buses_ = buses;
  branches_ = static_cast<int>(tap.size());
  tap_ = tap;
  z_ = z;
  x_ = x;
  solvers_.clear();
  auto first = std::make_unique<B_Solver>();
  if (!first->factor(buses, tap, z, x)) return false;
  threads_ = threads > 0 ? threads : cores_available();
  threads_ = std::max(1, std::min(threads_, std::max(1, branches_ / kChunk)));
  solvers_.push_back(std::move(first));
  for (int t = 1; t < threads_; ++t) {
    solvers_.push_back(solvers_[0]->copy());
    if (!solvers_.back()) return false;
  }
  std::vector<double> warm(static_cast<size_t>(buses) * kSolveGroup, 0.0);  // sizes each solver's workspace
  for (auto& s : solvers_) s->solve(warm.data(), kSolveGroup);
  std::vector<std::pair<int, int>> ends(static_cast<size_t>(branches_));
  for (int k = 0; k < branches_; ++k) ends[k] = {tap[k], z[k]};
  bridge_ = find_bridges(buses, ends);
  islanding_ = bridge_;
  known_outage_.assign(static_cast<size_t>(branches_), -1);
  known_lodf_.assign(static_cast<size_t>(branches_), 0.0);
  return true;
}

bool Year_Screen::screen(const double* flow, size_t hours, const std::function<void(double)>& progress,
                         const std::atomic<bool>* cancel) {
  const int m = branches_;
  const size_t M = static_cast<size_t>(m), H = hours;
  hours_ = hours;
  threshold_.resize(M * H);
  key_.resize(M * H);
  worst_.resize(M * H);
  outage_.resize(M * H);
  // The base case first: an outage is named only where it raises the key above the base flow's.
  for (size_t at = 0; at < M * H; ++at) {
    const double a = std::fabs(flow[at]);
    key_[at] = key_of(a);
    worst_[at] = a;
    outage_[at] = -1;
    threshold_[at] = n1_kernel::threshold_of(key_[at]);
  }
  Work w;
  w.flow = flow;
  w.hours = H;
  w.m = m;
  w.cancel = cancel;
  w.scale.assign(H, 0.0);
  for (size_t l = 0; l < M; ++l)
    for (size_t i = 0; i < H; ++i) w.scale[i] += std::fabs(flow[l * H + i]);
  for (double& s : w.scale) {
    s /= std::max<size_t>(M, 1);
    if (!(s > 0) || !std::isfinite(s)) s = 1;
  }
  w.low.resize(M);
  w.high.resize(M);
  w.top.resize(M);
  outage_ranges(w);
  w.above.resize(M);
  w.below.resize(M);
  w.unchanged.resize(M);
  w.impact.assign(M, 0.0);
  for (size_t l = 0; l < M; ++l) {
    if (known_outage_[l] >= 0) w.impact[l] = std::fabs(known_lodf_[l]) * w.top[known_outage_[l]];
    branch_bounds(w, l, &key_[l * H], known_outage_[l], known_lodf_[l]);
  }
  for (int b = 0; b < 2; ++b) {
    w.ptdf[b].resize(static_cast<size_t>(kChunk) * M);
    w.inverse[b].assign(kChunk, 0.0);
    w.valid[b].assign(kChunk, 0);
  }
  w.chunks = (m + kChunk - 1) / kChunk;
  std::vector<std::vector<double>> angles(static_cast<size_t>(threads_),
                                          std::vector<double>(static_cast<size_t>(buses_) * kSolveGroup));
  const int runs = (m + kBranchRun - 1) / kBranchRun;
  const int solve_groups = kChunk / kSolveGroup;
  Barrier barrier(threads_);

  // Threads wait for `go` until it is known how many could be started.
  std::mutex gate;
  std::condition_variable opened;
  bool go = false;

  // Step s solves chunk s and screens chunk s - 1 (solved in the step before).
  auto worker = [&](int t) {
    {
      std::unique_lock<std::mutex> lock(gate);
      opened.wait(lock, [&] { return go; });
    }
    long long screened = 0;
    for (;;) {
      const int s = w.step;
      if (s < w.chunks)
        for (int g; (g = w.next_solve.fetch_add(1)) < solve_groups;)
          solve_group(w, *solvers_[t], angles[t], s, g, buses_, tap_, z_, x_, bridge_, islanding_);
      if (s >= 1) {
        const int chunk = s - 1;
        const std::vector<double>& ptdf = w.ptdf[chunk & 1];
        const std::vector<double>& inverse = w.inverse[chunk & 1];
        const std::vector<char>& valid = w.valid[chunk & 1];
        for (int r; (r = w.next_run.fetch_add(1)) < runs;) {
          const int l0 = r * kBranchRun, l1 = std::min(m, l0 + kBranchRun);
          for (int c = 0; c < kChunk; ++c) {
            if (!valid[c]) continue;
            const int k = chunk * kChunk + c;
            const double* p = &ptdf[static_cast<size_t>(c) * M];
            const double inv = inverse[c], low = w.low[k], high = w.high[k], top = w.top[k];
            for (int l = l0; l < l1; ++l) {
              if (l == k) continue;  // the outage of l itself is no contingency for l
              const double lodf = p[l] * inv;
              if (std::fabs(lodf) * top < w.unchanged[l]) continue;
              double a = lodf * low, b = lodf * high;
              if (a > b) std::swap(a, b);
              if (a > w.below[l] && b < w.above[l]) continue;
              ++screened;
              const size_t at = static_cast<size_t>(l) * H;
              keep_worst(flow + at, flow + static_cast<size_t>(k) * H, lodf, k, H, &threshold_[at], &key_[at],
                         &worst_[at], &outage_[at]);
              if (std::fabs(lodf) * top > w.impact[l]) {
                w.impact[l] = std::fabs(lodf) * top;
                known_outage_[l] = k;
                known_lodf_[l] = lodf;
              }
              branch_bounds(w, l, &key_[at], known_outage_[l], known_lodf_[l]);
            }
          }
        }
      }
      barrier.wait([&] {
        w.next_solve = 0;
        w.next_run = 0;
        w.step.fetch_add(1);
        if (w.step > w.chunks || (w.cancel && w.cancel->load())) w.stop = true;
      });
      if (w.stop) break;
    }
    w.screened += screened;
    std::lock_guard<std::mutex> lock(w.mutex);
    --w.running;
    w.finished.notify_one();
  };

  if (threads_ == 1 && !progress) {
    go = true;
    w.running = 1;
    worker(0);
  } else {
    // A thread that cannot be started (no memory for its stack) is done without.
    std::vector<std::thread> pool;
    try {
      for (int t = 0; t < threads_; ++t) pool.emplace_back(worker, t);
    } catch (const std::system_error&) {
    }
    {
      std::lock_guard<std::mutex> lock(gate);
      barrier.set_threads(std::max<int>(1, pool.size()));
      w.running = std::max<int>(1, pool.size());
      go = true;
    }
    opened.notify_all();
    if (pool.empty()) worker(0);
    {
      std::unique_lock<std::mutex> lock(w.mutex);
      while (!w.finished.wait_for(lock, std::chrono::milliseconds(200), [&] { return w.running == 0; }))
        if (progress) {
          const double done = std::min(1.0, w.step.load() / static_cast<double>(w.chunks + 1));
          lock.unlock();
          progress(done);
          lock.lock();
        }
    }
    for (std::thread& t : pool) t.join();
  }
  screened_ = w.screened;
  long long outages = 0;
  for (int k = 0; k < m; ++k) outages += !islanding_[k];
  pairs_ = outages * (m - 1);
  if (cancel && cancel->load()) return false;
  if (progress) progress(1.0);
  return true;
}
