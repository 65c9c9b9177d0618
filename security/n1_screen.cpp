// The screening itself: outages in chunks over worker threads, each with its own factor of B and
// its own worst cases, merged at the end by (largest magnitude, then lowest outage index) so that
// the result is the one a single thread going through the outages in order finds. Two ways of
// keeping the worst cases: the worst alone (keep_worst), or the candidates a later what-if is
// screened from (security/n1_candidates.h).
#include "security/n1_screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <memory>
#include <new>
#include <thread>
#include <utility>

#include "model/b_solver.h"
#include "model/islands.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/bridges.h"
#include "security/n1_candidates.h"
#include "security/n1_kernel.h"
#include "security/n1_keys.h"
#include "security/n1_workers.h"

using n1_keys::key_of;
using n1_kernel::kSingularOutage;

namespace {

// Outages per unit of work handed to a thread: small enough to share the work evenly and keep a
// chunk's distribution factors in the cache, large enough that the branches' flows are read from
// memory rarely.
constexpr int kChunk = 16;

// One thread's worst cases: per branch and screened hour, the magnitude, its key, its outage and
// the threshold of the fast test.
struct Worst {
  std::vector<double> mw, key, outage, threshold;
};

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

// For every hour i: the flow after the outage k that carried carried[i], base + lodf * carried;
// four hours at a time in vector registers with one test for all four (the same arithmetic as one
// at a time).
void keep_worst(const double* __restrict base, const double* __restrict carried, double lodf, int k, size_t hours,
                double* __restrict threshold, double* __restrict key, double* __restrict worst,
                double* __restrict outage) {
  const double this_outage = k;
  const __m128d l2 = _mm_set1_pd(lodf);
  const __m128d sign = _mm_set1_pd(-0.0);
  size_t i = 0;
  for (; i + 4 <= hours; i += 4) {
    const __m128d a = _mm_andnot_pd(sign, _mm_add_pd(_mm_loadu_pd(base + i), _mm_mul_pd(l2, _mm_loadu_pd(carried + i))));
    const __m128d b =
        _mm_andnot_pd(sign, _mm_add_pd(_mm_loadu_pd(base + i + 2), _mm_mul_pd(l2, _mm_loadu_pd(carried + i + 2))));
    const __m128d above = _mm_or_pd(_mm_cmpgt_pd(a, _mm_loadu_pd(threshold + i)),
                                    _mm_cmpgt_pd(b, _mm_loadu_pd(threshold + i + 2)));
    if (__builtin_expect(_mm_movemask_pd(above) == 0, 1)) continue;  // most outages change nothing
    double post[4];
    _mm_storeu_pd(post, a);
    _mm_storeu_pd(post + 2, b);
    for (int j = 0; j < 4; ++j)
      if (post[j] > threshold[i + j])
        consider(post[j], this_outage, threshold[i + j], key[i + j], worst[i + j], outage[i + j]);
  }
  for (; i < hours; ++i) {
    const double a = std::fabs(base[i] + lodf * carried[i]);
    if (a > threshold[i]) consider(a, this_outage, threshold[i], key[i], worst[i], outage[i]);
  }
}

namespace {

// The worst alone, per branch and hour (the screening's usual way).
struct Worst_Keeper {
  Worst w;
  size_t hours = 0;
  void start(size_t branches, size_t hours_screened, const double*) {
    hours = hours_screened;
    const size_t cells = branches * hours;
    w.mw.assign(cells, -1.0);
    w.key.assign(cells, -1.0);
    w.outage.assign(cells, -1.0);
    w.threshold.assign(cells, -HUGE_VAL);
  }
  void outage(size_t l, const double* base, const double* carried, double lodf, int k) {
    const size_t at = l * hours;
    keep_worst(base, carried, lodf, k, hours, &w.threshold[at], &w.key[at], &w.mw[at], &w.outage[at]);
  }
};

struct Shared {
  const N1_Inputs& in;
  const std::vector<char>& bridge;
  const std::vector<int>& island;         // per branch, its island; empty when the network is one
  std::vector<char>& islanding;           // each outage written by the one thread that screens it
  std::vector<double>* inverse_remainder;  // the same, when candidates are kept
  std::atomic<int> next_chunk{0};
  std::atomic<int> outages_done{0};
  const std::atomic<bool>* cancel = nullptr;
  std::atomic<bool> stop{false};  // a worker failed (no memory)
  bool stopped() const {
    return stop.load(std::memory_order_relaxed) || (cancel && cancel->load(std::memory_order_relaxed));
  }
};

// A chunk of outages at a time: their distribution factors first, then one pass over the
// branches for all of them, so that each branch's flows and worst cases come from memory once per
// chunk rather than once per outage. Each branch sees the chunk's outages in index order.
template <class Keeper>
void screen_outages(Shared& s, B_Solver& solver, Keeper& keep) {
  const N1_Inputs& in = s.in;
  const int m = static_cast<int>(in.tap.size());
  const size_t hours = in.hours.size(), n = static_cast<size_t>(in.buses);
  keep.start(static_cast<size_t>(m), hours, in.flow.data());
  std::vector<double> angles(n * kChunk);
  std::vector<double> ptdf(static_cast<size_t>(m) * kChunk);  // [c * m + l]
  std::vector<int> outage(kChunk);
  std::vector<double> inverse_remainder(kChunk);
  for (;;) {
    if (s.stopped()) return;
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
      if (s.inverse_remainder) (*s.inverse_remainder)[k] = inverse_remainder[kept - 1];
    }
    for (int l = 0; l < m; ++l) {
      const double* fl = &in.flow[static_cast<size_t>(l) * hours];
      for (int c = 0; c < kept; ++c) {
        const int k = outage[c];
        if (l == k) continue;  // the outage of l itself is no contingency for l
        if (!s.island.empty() && s.island[l] != s.island[k]) continue;  // nor one in another island
        const double lodf = ptdf[static_cast<size_t>(c) * m + l] * inverse_remainder[c];
        keep.outage(static_cast<size_t>(l), fl, &in.flow[static_cast<size_t>(k) * hours], lodf, k);
      }
    }
    s.outages_done.fetch_add(last - first, std::memory_order_relaxed);
  }
}

// Runs screen_outages on `threads` workers (each with its own copy of the factor, made on its own
// thread) and returns their keepers.
template <class Keeper>
std::vector<Keeper> run(Shared& shared, std::unique_ptr<B_Solver> solver, int threads, const N1_Control& control) {
  const int m = static_cast<int>(shared.in.tap.size());
  std::vector<std::unique_ptr<B_Solver>> solvers(static_cast<size_t>(threads));
  solvers[0] = std::move(solver);
  std::vector<Keeper> keepers(static_cast<size_t>(threads));
  auto work = [&](int t) {
    if (t > 0) {
      solvers[t] = solvers[0]->copy();
      if (!solvers[t]) throw std::bad_alloc();  // B factored once already: only memory can be missing
    }
    screen_outages(shared, *solvers[t], keepers[t]);
  };
  if (threads == 1 && !control.progress) {
    work(0);
  } else {
    auto progress = [&] {
      if (control.progress) control.progress(m > 0 ? shared.outages_done.load() / static_cast<double>(m) : 1.0);
    };
    run_workers(threads, work, shared.stop, progress);
  }
  return keepers;
}

// The worst of every branch and hour from the workers' own: the largest key; of equal ones the
// lowest outage index, as one thread in order; the base flow where no outage raises it.
void worst_cases(const N1_Inputs& in, std::vector<Worst_Keeper>& keepers, N1_Screened& out) {
  const size_t m = in.tap.size(), hours = in.hours.size(), cells = m * hours;
  Worst* best = nullptr;
  for (Worst_Keeper& k : keepers) {
    if (k.w.mw.size() != cells) continue;  // its thread never started
    if (!best) {
      best = &k.w;
      continue;
    }
    for (size_t at = 0; at < cells; ++at) {
      const double key = k.w.key[at];
      const double o = k.w.outage[at];
      if (o < 0) continue;
      if (best->outage[at] < 0 || key > best->key[at] || (key == best->key[at] && o < best->outage[at])) {
        best->key[at] = key;
        best->mw[at] = k.w.mw[at];
        best->outage[at] = o;
      }
    }
  }
  out.worst_flow.resize(cells);
  out.worst_percent.resize(cells);
  out.worst_outage.resize(cells);
  for (size_t l = 0; l < m; ++l)
    for (size_t i = 0; i < hours; ++i) {
      const size_t at = l * hours + i;
      if (!best || best->outage[at] < 0 || !(best->key[at] > key_of(std::fabs(in.flow[at])))) {
        out.worst_flow[at] = in.base_flow[at];
        out.worst_percent[at] = in.base_percent[at];
        out.worst_outage[at] = -1;
      } else {
        out.worst_flow[at] = (float)best->mw[at];
        out.worst_percent[at] = n1_keys::percent_of(in.capacity[l], out.worst_flow[at]);
        out.worst_outage[at] = static_cast<int>(best->outage[at]);
      }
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
  std::vector<double> inverse_remainder;
  if (control.keep) inverse_remainder.assign(static_cast<size_t>(m), 0.0);
  Shared shared{in, bridge, island, out.islanding, control.keep ? &inverse_remainder : nullptr};
  shared.cancel = control.cancel;

  if (control.keep) {
    std::vector<Candidate_Keeper> keepers = run<Candidate_Keeper>(shared, std::move(solver), threads, control);
    if (shared.stopped()) return false;
    merge_candidates(keepers);
    kept_candidates(in, keepers.front(), std::move(inverse_remainder), out);
  } else {
    std::vector<Worst_Keeper> keepers = run<Worst_Keeper>(shared, std::move(solver), threads, control);
    if (shared.stopped()) return false;
    worst_cases(in, keepers, out);
  }
  if (control.progress) control.progress(1.0);
  return true;
}
