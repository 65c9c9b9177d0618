// Screening one hour again from kept candidates: the candidates' new flows, the outages whose flow
// changed most (one solve each), then the branches that still need it (one solve each).
//
// Sections: bounds | how many outages to solve for | solves (columns, rows) | n1_rescreen
#include "security/n1_rescreen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "model/b_solver.h"
#include "security/n1_kept.h"
#include "security/n1_keys.h"
#include "security/n1_screen.h"
#include "security/n1_workers.h"

using n1_keys::Best;
using n1_keys::beats;
using n1_keys::key_of;
using n1_keys::kResolution;

namespace {

// Solves handed to a worker at a time.
constexpr int kChunk = 16;

// What one branch knows before any solve.
struct Branch_Bound {
  double moved;  // the largest magnitude of the other outages' kept flows moved by d_l; -1: there are none
  double reach;  // largest |LODF(l, k)| of the outages other than its nearest
};

// ---- bounds ----

// The highest key any outage outside the candidates and the solved ones can reach on the branch,
// when the solved outages' flows changed by no more than `changed`: its flow lies within the kept
// interval moved by d_l, widened by reach * changed, plus a margin far above the rounding of the
// arithmetic (relative 1e-16) and far below the comparison's unit.
double rest_key(const Branch_Bound& b, double changed) {
  const double bound = b.moved + b.reach * changed;
  return key_of(bound + 1e-12 * bound);
}

// True when nothing outside the candidates and the solved outages can beat best.
bool proven(const Branch_Bound& b, double changed, const Best& best) {
  if (b.moved < 0) return true;
  const double key = rest_key(b, changed);
  return key < best.key || (key == best.key && best.outage < 0);  // the base flow wins equal keys
}

// ---- how many outages to solve for ----

// The number s of outages to solve for (those whose flow changed most come first in `order`) that
// makes s plus the branches left unproven fewest, counting each branch as its candidates leave it
// (solved outages can only raise its worst case, so fewer remain). changed[r] is |d| of order[r].
int columns_to_solve(const std::vector<Branch_Bound>& bounds, const std::vector<Best>& best,
                     const std::vector<double>& changed_in_order) {
  // Per branch the largest change of the unsolved outages under which it is proven (by values,
  // a little short of the keys' margin; exactness is checked afterwards).
  std::vector<double> tolerated;
  tolerated.reserve(bounds.size());
  for (size_t l = 0; l < bounds.size(); ++l) {
    const Branch_Bound& b = bounds[l];
    if (b.moved < 0) continue;
    const double room = best[l].mw - b.moved - 2 * kResolution - 1e-11 * (best[l].mw + b.moved);
    if (room < 0)
      tolerated.push_back(-1.0);
    else
      tolerated.push_back(b.reach > 0 ? room / b.reach : HUGE_VAL);
  }
  std::sort(tolerated.begin(), tolerated.end());
  const int outages = static_cast<int>(changed_in_order.size());
  int best_s = 0;
  size_t best_cost = static_cast<size_t>(-1);
  for (int s = 0; s <= outages; ++s) {
    const double changed = s < outages ? changed_in_order[s] : 0.0;
    const size_t left = static_cast<size_t>(std::lower_bound(tolerated.begin(), tolerated.end(), changed) - tolerated.begin());
    const size_t cost = static_cast<size_t>(s) + left;
    if (cost < best_cost) {
      best_cost = cost;
      best_s = s;
    }
    if (static_cast<size_t>(s) >= best_cost) break;  // more columns cannot be cheaper
  }
  return best_s;
}

// ---- solves ----

struct Job {
  const N1_Inputs& in;
  const N1_Kept& kept;
  const std::vector<int>& items;  // outages (columns) or branches (rows)
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  const std::atomic<bool>* cancel = nullptr;
  std::atomic<bool> stop{false};
  bool stopped() const {
    return stop.load(std::memory_order_relaxed) || (cancel && cancel->load(std::memory_order_relaxed));
  }
};

// The post-outage flow of branch l after outage k, with the screening's own arithmetic.
inline double post(const double* flow, int l, int k, double lodf) { return std::fabs(flow[l] + lodf * flow[k]); }

// The next chunk of job.items solved for a unit injection at each item's ends (an outage's, or a
// branch's): their angles in `angles`, one column each. Returns how many, 0 once the items are done
// or the job was stopped.
int solve_next_chunk(Job& job, B_Solver& solver, std::vector<double>& angles, int* first) {
  const N1_Inputs& in = job.in;
  const size_t n = static_cast<size_t>(in.buses);
  const int items = static_cast<int>(job.items.size());
  if (job.stopped()) return 0;
  *first = job.next.fetch_add(kChunk);
  if (*first >= items) return 0;
  const int count = std::min(kChunk, items - *first);
  std::fill(angles.begin(), angles.begin() + n * count, 0.0);
  for (int c = 0; c < count; ++c) {
    const int k = job.items[*first + c];
    angles[c * n + in.tap[k]] += 1.0;
    angles[c * n + in.z[k]] -= 1.0;
  }
  solver.solve(angles.data(), count);
  return count;
}

// Outages of job.items: their PTDF column gives every branch's flow after them; each worker keeps
// its own best per branch.
void solve_columns(Job& job, B_Solver& solver, std::vector<Best>& best) {
  const N1_Inputs& in = job.in;
  const int m = static_cast<int>(in.tap.size());
  const size_t n = static_cast<size_t>(in.buses);
  const double* flow = in.flow.data();
  best.assign(static_cast<size_t>(m), Best{-HUGE_VAL, -1, 0.0});
  std::vector<double> angles(n * kChunk);
  for (int first = 0, count; (count = solve_next_chunk(job, solver, angles, &first)) > 0;) {
    for (int c = 0; c < count; ++c) {
      const int k = job.items[first + c];
      const double* a = &angles[c * n];
      const double inverse_remainder = job.kept.inverse_remainder[k];
      for (int l = 0; l < m; ++l) {
        if (l == k) continue;
        const double lodf = (a[in.tap[l]] - a[in.z[l]]) / in.x[l] * inverse_remainder;
        const double mw = post(flow, l, k, lodf);
        const double key = key_of(mw);
        if (beats(key, k, best[l])) best[l] = {key, k, mw};
      }
    }
    job.done.fetch_add(count, std::memory_order_relaxed);
  }
}

// Branches of job.items: one solve with a branch's end injections gives PTDF(l, k) for every
// outage k (B is symmetric), so its worst case comes whole from it.
void solve_rows(Job& job, B_Solver& solver, const std::vector<int>& outages, std::vector<Best>& best) {
  const N1_Inputs& in = job.in;
  const size_t n = static_cast<size_t>(in.buses);
  const double* flow = in.flow.data();
  std::vector<double> angles(n * kChunk);
  for (int first = 0, count; (count = solve_next_chunk(job, solver, angles, &first)) > 0;) {
    for (int c = 0; c < count; ++c) {
      const int l = job.items[first + c];
      const double* a = &angles[c * n];
      const double mw = std::fabs(flow[l]);
      Best b{key_of(mw), -1, mw};
      for (int k : outages) {
        if (k == l) continue;
        const double lodf = (a[in.tap[k]] - a[in.z[k]]) / in.x[l] * job.kept.inverse_remainder[k];
        const double after = post(flow, l, k, lodf);
        const double key = key_of(after);
        if (beats(key, k, b)) b = {key, k, after};
      }
      best[l] = b;  // each branch is one worker's
    }
    job.done.fetch_add(count, std::memory_order_relaxed);
  }
}

// Runs one kind of solve over job.items on the given number of workers; per-worker bests (columns)
// come back in `each`.
template <class Solve>
void run(Job& job, const B_Solver& factored, int threads, const N1_Control& control, int done_before, int total,
         const Solve& solve) {
  if (job.items.empty()) return;
  threads = std::max(1, std::min(threads, static_cast<int>((job.items.size() + kChunk - 1) / kChunk)));
  std::vector<std::unique_ptr<B_Solver>> solvers(static_cast<size_t>(threads));
  auto work = [&](int t) {
    solvers[t] = factored.copy();
    if (!solvers[t]) throw std::bad_alloc();  // B factored already: only memory can be missing
    solve(t, *solvers[t]);
  };
  auto progress = [&] {
    if (control.progress && total > 0) control.progress((done_before + job.done.load()) / static_cast<double>(total));
  };
  run_workers(threads, work, job.stop, progress);
}

}  // namespace

// ---- n1_rescreen ----

bool n1_rescreen(const N1_Inputs& in, const N1_Kept& kept_in, int index, N1_Screened& out, const N1_Control& control,
                 N1_Rescreen_Count* count) {
  const N1_Kept* kept = &kept_in;
  const size_t m = in.tap.size();
  if (in.hours.size() != 1 || in.flow.size() != m || index < 0 || index >= kept->hours || kept->reach.size() != m ||
      kept->inverse_remainder.size() != m || kept->first.size() != m + 1 ||
      kept->near_outage.size() != m * N1_Kept::kNear || kept->near_lodf.size() != m * N1_Kept::kNear ||
      kept->flow.size() != m * static_cast<size_t>(kept->hours) ||
      kept->pick.size() != kept->flow.size() * N1_Kept::kPicks)
    return false;
  const size_t hours = static_cast<size_t>(kept->hours);
  out = N1_Screened{};
  out.hours = in.hours;
  out.islanding.resize(m);
  for (size_t k = 0; k < m; ++k) out.islanding[k] = kept->inverse_remainder[k] == 0;
  if (count) *count = N1_Rescreen_Count{};

  // The candidates' new flows, and what bounds every other outage.
  const double* now = in.flow.data();
  std::vector<double> change(m);
  for (size_t k = 0; k < m; ++k) change[k] = now[k] - kept->flow[k * hours + index];
  std::vector<Best> best(m);
  std::vector<Branch_Bound> bounds(m);
  for (size_t l = 0; l < m; ++l) {
    const double base = std::fabs(now[l]);
    Best b{key_of(base), -1, base};
    const size_t at = l * hours + index;
    for (int j = 0; j < N1_Kept::kPicks; ++j) {
      const uint16_t p = kept->pick[at * N1_Kept::kPicks + j];
      if (p == N1_Kept::kNone) continue;
      const int k = kept->outage[kept->first[l] + p];
      const double mw = post(now, static_cast<int>(l), k, kept->lodf[kept->first[l] + p]);
      if (beats(key_of(mw), k, b)) b = {key_of(mw), k, mw};
    }
    for (int j = 0; j < N1_Kept::kNear; ++j) {
      const int k = kept->near_outage[l * N1_Kept::kNear + j];
      if (k < 0) break;
      const double mw = post(now, static_cast<int>(l), k, kept->near_lodf[l * N1_Kept::kNear + j]);
      if (beats(key_of(mw), k, b)) b = {key_of(mw), k, mw};
    }
    best[l] = b;
    const double high = kept->high[at], low = kept->low[at];
    bounds[l] = high < low ? Branch_Bound{-1.0, 0.0}
                           : Branch_Bound{std::max(std::fabs(high + change[l]), std::fabs(low + change[l])), kept->reach[l]};
  }

  // The outages by how much their flow changed, most first.
  std::vector<int> outages;
  for (size_t k = 0; k < m; ++k)
    if (!out.islanding[k]) outages.push_back(static_cast<int>(k));
  std::vector<int> order = outages;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return std::fabs(change[a]) > std::fabs(change[b]); });
  std::vector<double> changed(order.size());
  for (size_t r = 0; r < order.size(); ++r) changed[r] = std::fabs(change[order[r]]);
  const int columns = columns_to_solve(bounds, best, changed);
  const double unsolved_change = columns < static_cast<int>(changed.size()) ? changed[columns] : 0.0;

  B_Solver solver;
  if (!solver.factor(in.buses, in.tap, in.z, in.x, in.references)) return false;
  int threads = control.threads > 0 ? control.threads : static_cast<int>(std::thread::hardware_concurrency());
  threads = std::max(1, threads);

  // Columns: the outages whose flow changed most.
  std::vector<int> column_items(order.begin(), order.begin() + columns);
  Job column_job{in, *kept, column_items};
  column_job.cancel = control.cancel;
  std::vector<std::vector<Best>> each(static_cast<size_t>(threads));
  const int estimate = columns + static_cast<int>(m / 16);  // for the progress only
  run(column_job, solver, threads, control, 0, estimate,
      [&](int t, B_Solver& s) { solve_columns(column_job, s, each[t]); });
  if (column_job.stopped()) return false;
  for (const std::vector<Best>& e : each) {
    if (e.size() != m) continue;
    for (size_t l = 0; l < m; ++l)
      if (beats(e[l].key, e[l].outage, best[l])) best[l] = e[l];
  }

  // Rows: the branches still not proven.
  std::vector<int> row_items;
  for (size_t l = 0; l < m; ++l)
    if (!proven(bounds[l], unsolved_change, best[l])) row_items.push_back(static_cast<int>(l));
  Job row_job{in, *kept, row_items};
  row_job.cancel = control.cancel;
  run(row_job, solver, threads, control, columns, columns + static_cast<int>(row_items.size()),
      [&](int, B_Solver& s) { solve_rows(row_job, s, outages, best); });
  if (row_job.stopped()) return false;

  out.worst_flow.resize(m);
  out.worst_percent.resize(m);
  out.worst_outage.resize(m);
  for (size_t l = 0; l < m; ++l) {
    if (best[l].outage < 0) {
      out.worst_flow[l] = in.base_flow[l];
      out.worst_percent[l] = in.base_percent[l];
    } else {
      out.worst_flow[l] = static_cast<float>(best[l].mw);
      out.worst_percent[l] = n1_keys::percent_of(in.capacity[l], out.worst_flow[l]);
    }
    out.worst_outage[l] = best[l].outage;
  }
  if (count) *count = N1_Rescreen_Count{columns, static_cast<int>(row_items.size())};
  if (control.progress) control.progress(1.0);
  return true;
}
