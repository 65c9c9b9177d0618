// The whole screening's second way of keeping its worst cases (N1_Control::keep), from which come
// both the worst case and what security/n1_kept.h keeps for screening an hour again: per branch
// the kNear outages of largest |LODF| (near: their flows on it are worked out again exactly), and
// per branch and hour, over the other outages, the two highest and the two lowest post-outage
// flows with their outages and the highest and lowest of all the rest. An outage pushed out of
// the near ones joins the flows of every hour then.
//
// Index:
//   per worker   Candidate_Keeper (start, outage: the hot loop, as keep_worst in n1_screen.cpp)
//   afterwards   merge_candidates (the workers' into the first), kept_candidates (worst cases and
//                N1_Kept)
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>
#include <utility>
#include <memory>
#include <vector>

#include "security/n1_keys.h"

struct N1_Inputs;
struct N1_Kept;
struct N1_Screened;

// Per branch, the outages of largest |LODF| (of any hour: LODF does not change with the hour),
// largest first (of equal ones the first outage first); outage -1 where there are fewer.
constexpr int kNear = 8;
// An outage whose |LODF| is this small is no near one (it mostly changes nothing): left to the
// sides from the start, it is never pushed out later.
constexpr double kNearFloor = 0.01;
struct Candidate_Near {
  double lodf[kNear];
  int outage[kNear];
};

// One side of one branch and hour, in g on the high side and -g on the low one: the kSide
// outages with the highest keys (of equal keys the lower outage first; -1 where there are fewer),
// their values and LODF.
constexpr int kSide = 2;
struct Candidate_Side {
  double value[kSide];
  int outage[kSide];
  double lodf[kSide];
};

// What a new value of a side is compared with, apart from the side itself (so that most values
// never touch it): the highest value of every other outage seen (rest), which bounds them all,
// and the value at or below which an outage coming after the side's own cannot enter it (last,
// half a unit above the key of its last; -inf while it has fewer than kSide).
struct Side_Limits {
  double rest;
  double last;
};

class Candidate_Keeper {
 public:
  // Room for `branches` x `hours`, whose signed flows are flow[l * hours + i]; nothing seen yet.
  // Throws std::bad_alloc.
  void start(size_t branches, size_t hours, const double* flow);
  bool started() const { return !near.empty(); }

  // Outage k (LODF lodf against branch l) at every hour: l's flows base[i], k's carried[i].
  // Outages must come in increasing order of k within one keeper.
  inline void outage(size_t l, const double* base, const double* carried, double lodf, int k);

  // Outage k's flows on branch l at every hour into the sides (an outage no longer near).
  void replay(size_t l, int k, double lodf);

  size_t hours_ = 0;
  const double* flow_ = nullptr;
  // Hot: a post-outage flow above high_threshold or below low_threshold may change a side.
  std::vector<double> high_threshold, low_threshold;
  std::vector<Side_Limits> high_limits, low_limits;  // [l * hours + i]
  std::vector<Candidate_Side> high, low;
  // Per branch: its near outages, the smallest |LODF| among them once there are kNear (what a new
  // one must pass), and the largest |LODF| of all the others (reach).
  std::vector<Candidate_Near> near;
  std::vector<double> near_threshold, reach;
};

// Merges every started keeper into the first started one (moved to the front).
void merge_candidates(std::vector<Candidate_Keeper>& keepers);

// From the merged keeper: the worst cases into out (worst_flow, worst_percent, worst_outage; out's
// islanding already set) and what the hours' screening again needs into out.kept.
// inverse_remainder per outage (0 where it splits). Throws std::bad_alloc.
void kept_candidates(const N1_Inputs& in, Candidate_Keeper& keeper, std::vector<double> inverse_remainder,
                     N1_Screened& out);

// ---- the hot loop ----

namespace candidates_detail {

// a before b: the higher key, of equal keys the lower outage.
inline bool before(double key_a, int a, double key_b, int b) { return key_a > key_b || (key_a == key_b && a < b); }

// Enters value v (of outage k) into side s: among the first kSide where it comes before the
// last of them, into the rest otherwise (the last then pushed into it). `in_order`: k comes after
// every outage the side has seen, so a value at or below the limit's last cannot enter. The
// threshold below which nothing can change the side: the lower of rest and last (sign -1 on the
// low side, whose values are -g).
inline void enter(Candidate_Side& s, Side_Limits& limits, double v, int k, double lodf, double& threshold,
                  double sign, bool in_order) {
  using n1_keys::key_of;
  constexpr int last = kSide - 1;
  if (in_order && v <= limits.last) {
    if (v > limits.rest) limits.rest = v;
  } else if (s.outage[last] < 0 || before(key_of(v), k, key_of(s.value[last]), s.outage[last])) {
    if (s.outage[last] >= 0 && s.value[last] > limits.rest) limits.rest = s.value[last];
    const double key = key_of(v);
    int j = last;
    for (; j > 0 && (s.outage[j - 1] < 0 || before(key, k, key_of(s.value[j - 1]), s.outage[j - 1])); --j) {
      s.value[j] = s.value[j - 1];
      s.outage[j] = s.outage[j - 1];
      s.lodf[j] = s.lodf[j - 1];
    }
    s.value[j] = v;
    s.outage[j] = k;
    s.lodf[j] = lodf;
    limits.last = s.outage[last] < 0 ? -HUGE_VAL : (key_of(s.value[last]) + 0.49) * n1_keys::kResolution;
  } else if (v > limits.rest) {
    limits.rest = v;
  }
  threshold = sign * std::min(limits.rest, limits.last);
}

// Enters outage k into near outages n; returns the one pushed out (outage -1 for none).
inline std::pair<int, double> enter_near(Candidate_Near& n, double& threshold, double lodf, int k) {
  const double magnitude = std::fabs(lodf);
  int j = kNear - 1;
  const std::pair<int, double> out{n.outage[j], n.lodf[j]};
  for (; j > 0 && (n.outage[j - 1] < 0 || std::fabs(n.lodf[j - 1]) < magnitude ||
                   (std::fabs(n.lodf[j - 1]) == magnitude && n.outage[j - 1] > k));
       --j) {
    n.lodf[j] = n.lodf[j - 1];
    n.outage[j] = n.outage[j - 1];
  }
  n.lodf[j] = lodf;
  n.outage[j] = k;
  threshold = n.outage[kNear - 1] < 0 ? kNearFloor : std::fabs(n.lodf[kNear - 1]);
  return out;
}

}  // namespace candidates_detail

inline void Candidate_Keeper::outage(size_t l, const double* base, const double* carried, double lodf, int k) {
  using namespace candidates_detail;
  const double magnitude = std::fabs(lodf);
  if (magnitude > near_threshold[l]) {  // strictly: of equal ones the first outage stays
    const std::pair<int, double> out = enter_near(near[l], near_threshold[l], lodf, k);
    if (out.first >= 0) replay(l, out.first, out.second);
    return;
  }
  if (magnitude > reach[l]) reach[l] = magnitude;
  const size_t at = l * hours_;
  double* __restrict hi = &high_threshold[at];
  double* __restrict lo = &low_threshold[at];
  auto slow = [&](size_t i, double post) {
    if (post > hi[i]) enter(high[at + i], high_limits[at + i], post, k, lodf, hi[i], 1.0, true);
    if (post < lo[i]) enter(low[at + i], low_limits[at + i], -post, k, lodf, lo[i], -1.0, true);
  };
  // Four hours at a time in vector registers, one test for all four: base + lodf * carried, the
  // same arithmetic as one at a time.
  const __m128d l2 = _mm_set1_pd(lodf);
  size_t i = 0;
  for (; i + 4 <= hours_; i += 4) {
    const __m128d a = _mm_add_pd(_mm_loadu_pd(base + i), _mm_mul_pd(l2, _mm_loadu_pd(carried + i)));
    const __m128d b = _mm_add_pd(_mm_loadu_pd(base + i + 2), _mm_mul_pd(l2, _mm_loadu_pd(carried + i + 2)));
    const __m128d out = _mm_or_pd(_mm_or_pd(_mm_cmpgt_pd(a, _mm_loadu_pd(hi + i)), _mm_cmplt_pd(a, _mm_loadu_pd(lo + i))),
                                  _mm_or_pd(_mm_cmpgt_pd(b, _mm_loadu_pd(hi + i + 2)),
                                            _mm_cmplt_pd(b, _mm_loadu_pd(lo + i + 2))));
    if (__builtin_expect(_mm_movemask_pd(out) == 0, 1)) continue;  // most outages change nothing
    double post[4];
    _mm_storeu_pd(post, a);
    _mm_storeu_pd(post + 2, b);
    for (int j = 0; j < 4; ++j) slow(i + j, post[j]);
  }
  for (; i < hours_; ++i) {
    const double post = base[i] + lodf * carried[i];
    if (post > hi[i] || post < lo[i]) slow(i, post);
  }
}
