// The screening itself: outages in chunks over worker threads, each with its own factor of B and
// its own worst cases, merged at the end by (largest magnitude, then lowest outage index) so that
// the result is the one a single thread going through the outages in order finds.
#include "security/n1_screen.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "model/b_solver.h"
#include "model/islands.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/bridges.h"
#include "security/n1_kernel.h"

namespace {

using n1_kernel::key_of;
using n1_kernel::kSingularOutage;

// Outages per unit of work handed to a thread: small enough to share the work evenly and keep a
// chunk's distribution factors in the cache, large enough that the branches' flows are read from
// memory rarely.
constexpr int kChunk = 16;

float percent_of(float capacity, float flow) {
  return capacity == 0.0f ? 0.0f : (float)((double)flow / capacity * 100.0);
}

// One thread's worst cases: per branch and screened hour, the magnitude, its key, its outage and
// the threshold of the fast test.
struct Worst {
  std::vector<double> mw, key, outage, threshold;
};

// Two doubles at a time: the loop over the hours in vector registers (the compiler does not turn
// its test into vector code by itself).
typedef double Pair __attribute__((vector_size(16)));
typedef long long Pair_Mask __attribute__((vector_size(16)));
inline Pair load(const double* p) {
  Pair v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The worst so far of one branch at one screened hour, and the magnitude a flow must pass to be
// looked at: below threshold, a flow's key cannot be higher (the fast test of nearly every flow).
inline void consider(double a, double this_outage, double& threshold, double& key, double& worst, double& outage) {
  const double k = key_of(a);
  if (!(k > key)) return;  // strictly: of equal ones the first outage stays
  key = k;
  worst = a;
  outage = this_outage;
  threshold = n1_kernel::threshold_of(k);
}

}  // namespace

// For every hour i: the flow after the outage k that carried carried[i], base + lodf * carried.
void keep_worst(const double* __restrict base, const double* __restrict carried, double lodf, int k, size_t hours,
                double* __restrict threshold, double* __restrict key, double* __restrict worst,
                double* __restrict outage) {
  const double this_outage = k;
  const Pair l2 = {lodf, lodf};
  const Pair_Mask magnitude = {0x7fffffffffffffffLL, 0x7fffffffffffffffLL};
  size_t i = 0;
  for (; i + 2 <= hours; i += 2) {
    const Pair post = load(base + i) + l2 * load(carried + i);
    const Pair a = (Pair)((Pair_Mask)post & magnitude);
    const Pair_Mask above = a > load(threshold + i);
    if (__builtin_expect((above[0] | above[1]) == 0, 1)) continue;  // most outages change nothing
    consider(a[0], this_outage, threshold[i], key[i], worst[i], outage[i]);
    consider(a[1], this_outage, threshold[i + 1], key[i + 1], worst[i + 1], outage[i + 1]);
  }
  for (; i < hours; ++i) {
    const double a = std::fabs(base[i] + lodf * carried[i]);
    if (a > threshold[i]) consider(a, this_outage, threshold[i], key[i], worst[i], outage[i]);
  }
}

namespace {

struct Shared {
  const N1_Inputs& in;
  const std::vector<char>& bridge;
  const std::vector<int>& island;  // per branch, its island; empty when the network is one
  std::vector<char>& islanding;  // each outage written by the one thread that screens it
  std::atomic<int> next_chunk{0};
  std::atomic<int> outages_done{0};
  const std::atomic<bool>* cancel;
};

// A chunk of outages at a time: their distribution factors first, then one pass over the
// branches for all of them, so that each branch's flows and worst cases come from memory once per
// chunk rather than once per outage. Each branch sees the chunk's outages in index order.
void screen_outages(Shared& s, B_Solver& solver, Worst& w) {
  const N1_Inputs& in = s.in;
  const int m = static_cast<int>(in.tap.size());
  const size_t hours = in.hours.size(), n = static_cast<size_t>(in.buses);
  w.mw.assign(static_cast<size_t>(m) * hours, -1.0);
  w.key.assign(static_cast<size_t>(m) * hours, -1.0);
  w.outage.assign(static_cast<size_t>(m) * hours, -1.0);
  w.threshold.assign(static_cast<size_t>(m) * hours, -HUGE_VAL);
  std::vector<double> angles(n * kChunk);
  std::vector<double> ptdf(static_cast<size_t>(m) * kChunk);  // [c * m + l]
  std::vector<int> outage(kChunk);
  std::vector<double> inverse_remainder(kChunk);
  for (;;) {
    if (s.cancel && s.cancel->load(std::memory_order_relaxed)) return;
    const int first = s.next_chunk.fetch_add(1) * kChunk;
    if (first >= m) return;
    const int last = std::min(m, first + kChunk);
    // The chunk's outages that do not split the network, solved together.
    int count = 0;
    for (int k = first; k < last; ++k)
      if (s.bridge[k])
        s.islanding[k] = 1;
      else
        outage[count++] = k;
    std::fill(angles.begin(), angles.begin() + n * count, 0.0);
    for (int c = 0; c < count; ++c) {
      angles[c * n + in.tap[outage[c]]] += 1.0;
      angles[c * n + in.z[outage[c]]] -= 1.0;
    }
    if (count > 0) solver.solve(angles.data(), count);
    int kept = 0;
    for (int c = 0; c < count; ++c) {
      const double* a = &angles[c * n];
      double* p = &ptdf[static_cast<size_t>(kept) * m];
      for (int l = 0; l < m; ++l) p[l] = (a[in.tap[l]] - a[in.z[l]]) / in.x[l];
      const int k = outage[c];
      const double remainder = 1.0 - p[k];
      if (!(std::fabs(remainder) > kSingularOutage)) {
        s.islanding[k] = 1;
        continue;
      }
      outage[kept] = k;
      inverse_remainder[kept++] = 1.0 / remainder;
    }
    for (int l = 0; l < m; ++l) {
      const double* fl = &in.flow[static_cast<size_t>(l) * hours];
      const size_t at = static_cast<size_t>(l) * hours;
      for (int c = 0; c < kept; ++c) {
        const int k = outage[c];
        if (l == k) continue;  // the outage of l itself is no contingency for l
        if (!s.island.empty() && s.island[l] != s.island[k]) continue;  // nor one in another island
        const double lodf = ptdf[static_cast<size_t>(c) * m + l] * inverse_remainder[c];
        keep_worst(fl, &in.flow[static_cast<size_t>(k) * hours], lodf, k, hours, &w.threshold[at], &w.key[at],
                   &w.mw[at], &w.outage[at]);
      }
    }
    s.outages_done.fetch_add(last - first, std::memory_order_relaxed);
  }
}

}  // namespace

void n1_outage_factors(B_Solver& solver, const N1_Inputs& in, int k, std::vector<double>& angles,
                       std::vector<double>& ptdf) {
  const int m = static_cast<int>(in.tap.size());
  angles.assign(static_cast<size_t>(in.buses), 0.0);
  angles[in.tap[k]] += 1.0;
  angles[in.z[k]] -= 1.0;
  solver.solve(angles.data());
  ptdf.resize(static_cast<size_t>(m));
  for (int l = 0; l < m; ++l) ptdf[l] = (angles[in.tap[l]] - angles[in.z[l]]) / in.x[l];
}

bool n1_inputs(const std::vector<int>& hours, N1_Inputs& in) {
  in = N1_Inputs{};
  const int n = bus_num, m = branch_num;
  if (!loadflow_factor_kept() || n < 1 || n != bus_rows() || m < 0 || m != branch_rows()) return false;
  std::vector<const double*> f;
  for (int h : hours) {
    const double* flows = loadflow_flows(h);
    if (!flows) return false;
    f.push_back(flows);
  }
  in.buses = n;
  in.references = loadflow_references();
  in.hours = hours;
  in.factor_version = loadflow_factor_version();
  for (int h : hours) in.hour_versions.push_back(loadflow_hour_version(h));
  in.tap.resize(m);
  in.z.resize(m);
  in.x.resize(m);
  in.capacity.resize(m);
  const size_t count = hours.size();
  in.flow.resize(static_cast<size_t>(m) * count);
  in.base_flow.resize(in.flow.size());
  in.base_percent.resize(in.flow.size());
  for (int l = 0; l < m; ++l) {
    in.tap[l] = branch[l].tap_bus - 1;
    in.z[l] = branch[l].z_bus - 1;
    in.x[l] = branch[l].x;
    in.capacity[l] = branch_dsp[l].capacity;
    for (size_t i = 0; i < count; ++i) {
      const size_t at = static_cast<size_t>(l) * count + i;
      in.flow[at] = f[i][l];
      in.base_flow[at] = branch_dsp[l].flow[hours[i]];
      in.base_percent[at] = branch_dsp[l].percent[hours[i]];
    }
  }
  return true;
}

bool n1_screen(const N1_Inputs& in, N1_Screened& out, const N1_Control& control) {
  const int m = static_cast<int>(in.tap.size());
  const size_t hours = in.hours.size();
  out = N1_Screened{};
  out.hours = in.hours;
  out.islanding.assign(static_cast<size_t>(m), 0);

  auto solver = std::make_unique<B_Solver>();
  if (!solver->factor(in.buses, in.tap, in.z, in.x, in.references)) return false;
  std::vector<std::pair<int, int>> ends(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) ends[k] = {in.tap[k], in.z[k]};
  const std::vector<char> bridge = find_bridges(in.buses, ends);
  std::vector<int> island;  // of each branch, when there are several
  if (in.references.size() > 1) {
    const std::vector<int> of_bus = island_numbers(in.buses, in.tap, in.z);
    island.resize(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k) island[k] = of_bus[in.tap[k]];
  }

  int threads = control.threads > 0 ? control.threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::max(1, std::min(threads, std::max(1, m / kChunk)));
  std::vector<std::unique_ptr<B_Solver>> solvers;
  solvers.push_back(std::move(solver));
  for (int t = 1; t < threads; ++t) {
    solvers.push_back(solvers[0]->copy());
    if (!solvers.back()) return false;
  }
  Shared shared{in, bridge, island, out.islanding, {0}, {0}, control.cancel};
  std::vector<Worst> worst(static_cast<size_t>(threads));

  if (threads == 1 && !control.progress) {
    screen_outages(shared, *solvers[0], worst[0]);
  } else {
    std::mutex mutex;
    std::condition_variable finished;
    int running = threads;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        screen_outages(shared, *solvers[t], worst[t]);
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        finished.notify_one();
      });
    {
      std::unique_lock<std::mutex> lock(mutex);
      while (!finished.wait_for(lock, std::chrono::milliseconds(200), [&] { return running == 0; }))
        if (control.progress) {
          lock.unlock();
          control.progress(m > 0 ? shared.outages_done.load() / static_cast<double>(m) : 1.0);
          lock.lock();
        }
    }
    for (std::thread& t : pool) t.join();
  }
  if (control.cancel && control.cancel->load()) return false;
  if (control.progress) control.progress(1.0);

  // Merge: the largest key; of equal ones the lowest outage index, as one thread in order.
  Worst& best = worst[0];
  for (int t = 1; t < threads; ++t)
    for (size_t at = 0; at < best.mw.size(); ++at) {
      const double key = worst[t].key[at];
      const double k = worst[t].outage[at];
      if (k < 0) continue;
      if (best.outage[at] < 0 || key > best.key[at] || (key == best.key[at] && k < best.outage[at])) {
        best.key[at] = key;
        best.mw[at] = worst[t].mw[at];
        best.outage[at] = k;
      }
    }
  out.worst_flow.resize(static_cast<size_t>(m) * hours);
  out.worst_percent.resize(out.worst_flow.size());
  out.worst_outage.resize(out.worst_flow.size());
  for (int l = 0; l < m; ++l)
    for (size_t i = 0; i < hours; ++i) {
      const size_t at = static_cast<size_t>(l) * hours + i;
      if (best.outage[at] < 0) {  // no outage partner: the base case stands
        out.worst_flow[at] = in.base_flow[at];
        out.worst_percent[at] = in.base_percent[at];
        out.worst_outage[at] = -1;
      } else {
        out.worst_flow[at] = (float)best.mw[at];
        out.worst_percent[at] = percent_of(in.capacity[l], out.worst_flow[at]);
        out.worst_outage[at] = static_cast<int>(best.outage[at]);
      }
    }
  return true;
}
