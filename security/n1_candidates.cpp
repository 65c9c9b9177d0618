// Candidates per branch and hour: kept while screening, merged over the workers, then turned into
// the worst cases and the compact N1_Kept.
#include "security/n1_candidates.h"

#include <algorithm>

#include "security/n1_kept.h"
#include "security/n1_screen.h"

using n1_keys::Best;
using n1_keys::beats;
using n1_keys::key_of;

// Condenses what the screening's workers saw into one record per branch and hour. A keeper is
// sized by start, merge_candidates folds the started keepers into the front one, and
// kept_candidates reads that one to fill the worst cases and N1_Kept. Each cell, at l * hours + i,
// has a high side holding flows and a low side holding negated flows, so larger ranks first in
// both. Keepers borrow the base flows by pointer, so these must outlive the merge. The sizes must
// agree because near outages are copied at l * kNear + j into arrays sized by N1_Kept.
static_assert(kNear == N1_Kept::kNear && 2 * kSide == N1_Kept::kPicks, "the keeper keeps what N1_Kept holds");

namespace {

// Outage -1 marks a free slot; the readers test it before they use the value or factor.
Candidate_Side empty_side() {
  Candidate_Side s;
  for (int j = 0; j < kSide; ++j) s.value[j] = 0, s.outage[j] = -1, s.lodf[j] = 0;
  return s;
}
// With nothing left out and no last pick, both limits are minus infinity, so the threshold taken
// from them lets every flow in.
const Side_Limits kNoLimits = {-HUGE_VAL, -HUGE_VAL};

// The first kSide of two sides (the higher key, of equal keys the lower outage) into a's; every
// entry left out joins the rest.
void merge_side(Candidate_Side& a, Side_Limits& la, const Candidate_Side& b, const Side_Limits& lb) {
  struct Entry {
    double value, key;
    int outage;
    double lodf;
  };
  Entry all[2 * kSide];
  int n = 0;
  // Both sides are copied out before a is cleared below, since a is input and result at once.
  for (const Candidate_Side* s : {static_cast<const Candidate_Side*>(&a), &b})
    for (int j = 0; j < kSide; ++j)
      if (s->outage[j] >= 0) all[n++] = {s->value[j], key_of(s->value[j]), s->outage[j], s->lodf[j]};
  for (int i = 1; i < n; ++i)  // a few: in place
    for (int j = i; j > 0 && (all[j].key > all[j - 1].key || (all[j].key == all[j - 1].key && all[j].outage < all[j - 1].outage)); --j)
      std::swap(all[j], all[j - 1]);
  a = empty_side();
  // The rest is the highest value without a slot, so it starts from what either side had already
  // left out.
  la.rest = std::max(la.rest, lb.rest);
  for (int j = 0; j < n; ++j)
    if (j < kSide) {
      a.value[j] = all[j].value;
      a.outage[j] = all[j].outage;
      a.lodf[j] = all[j].lodf;
    } else {
      la.rest = std::max(la.rest, all[j].value);
    }
  // The upper edge of the last pick's key: with key 1000 it is 1000.49 resolutions, so a flow that
  // ties on the key still gets compared by outage. A side with a free slot has no such bound.
  la.last = a.outage[kSide - 1] < 0 ? -HUGE_VAL : (key_of(a.value[kSide - 1]) + 0.49) * n1_keys::kResolution;
}

}  // namespace

// Infinite thresholds make the first flow of each cell enter both sides. The flow pointer is kept,
// not copied, and is laid out as branch * hours + hour.
void Candidate_Keeper::start(size_t branches, size_t hours, const double* flow) {
  hours_ = hours;
  flow_ = flow;
  const size_t cells = branches * hours;
  high_threshold.assign(cells, -HUGE_VAL);
  low_threshold.assign(cells, HUGE_VAL);
  high_limits.assign(cells, kNoLimits);
  low_limits.assign(cells, kNoLimits);
  high.assign(cells, empty_side());
  low.assign(cells, empty_side());
  Candidate_Near none;
  for (int j = 0; j < kNear; ++j) none.lodf[j] = 0, none.outage[j] = -1;
  near.assign(branches, none);
  near_threshold.assign(branches, kNearFloor);
  reach.assign(branches, 0.0);
}

// Offers outage k to branch l's sides at every hour, as if it had never been a near outage; its
// factor then counts in reach. A base of 100 with factor -0.5 on a carried 60 gives 70, offered to
// the high side as 70 and to the low side as -70.
void Candidate_Keeper::replay(size_t l, int k, double lodf) {
  using candidates_detail::enter;
  const double magnitude = std::fabs(lodf);
  if (magnitude > reach[l]) reach[l] = magnitude;
  const size_t at = l * hours_;
  const double* base = flow_ + at;
  const double* carried = flow_ + static_cast<size_t>(k) * hours_;
  // A flow a whole unit below a threshold can change nothing, whatever its outage's place in the
  // order (outages come back out of order here).
  for (size_t i = 0; i < hours_; ++i) {
    const double post = base[i] + lodf * carried[i];  // the screening's arithmetic
    if (post >= high_threshold[at + i] - n1_keys::kResolution)
      enter(high[at + i], high_limits[at + i], post, k, lodf, high_threshold[at + i], 1.0, false);
    if (post <= low_threshold[at + i] + n1_keys::kResolution)
      enter(low[at + i], low_limits[at + i], -post, k, lodf, low_threshold[at + i], -1.0, false);
  }
}

namespace {

// The near outages of two keepers for one branch into `into`'s; those left out go back to the
// merged keeper's sides.
void merge_near(Candidate_Keeper& into, size_t l, const Candidate_Near& other) {
  // A copy, because the branch's entry is overwritten before the outages left over are replayed.
  const Candidate_Near mine = into.near[l];
  Candidate_Near m;
  std::pair<int, double> left[2 * kNear];
  int a = 0, b = 0, n_left = 0;
  for (int j = 0; j < 2 * kNear; ++j) {
    const bool a_ok = a < kNear && mine.outage[a] >= 0, b_ok = b < kNear && other.outage[b] >= 0;
    if (!a_ok && !b_ok) break;
    const double ma = a_ok ? std::fabs(mine.lodf[a]) : -1, mb = b_ok ? std::fabs(other.lodf[b]) : -1;
    // Both lists run from the largest factor down with free slots last, so comparing their heads
    // is enough. Equal magnitudes go to the lower outage.
    const bool take_a = a_ok && (!b_ok || ma > mb || (ma == mb && mine.outage[a] < other.outage[b]));
    const std::pair<int, double> e = take_a ? std::make_pair(mine.outage[a], mine.lodf[a])
                                            : std::make_pair(other.outage[b], other.lodf[b]);
    take_a ? ++a : ++b;
    if (j < kNear) {
      m.outage[j] = e.first;
      m.lodf[j] = e.second;
    } else {
      left[n_left++] = e;
    }
  }
  for (int j = a + b; j < kNear; ++j) m.outage[j] = -1, m.lodf[j] = 0;
  into.near[l] = m;
  // A full list admits by its smallest kept magnitude; one with a free slot still admits from the
  // floor.
  into.near_threshold[l] = m.outage[kNear - 1] < 0 ? kNearFloor : std::fabs(m.lodf[kNear - 1]);
  for (int j = 0; j < n_left; ++j) into.replay(l, left[j].first, left[j].second);
}

}  // namespace

// The result ends up in keepers.front(), whichever worker started first in the list; when none
// started, nothing changes.
void merge_candidates(std::vector<Candidate_Keeper>& keepers) {
  auto first = std::find_if(keepers.begin(), keepers.end(), [](const Candidate_Keeper& k) { return k.started(); });
  if (first == keepers.end()) return;
  std::iter_swap(keepers.begin(), first);
  Candidate_Keeper& into = keepers.front();
  for (size_t t = 1; t < keepers.size(); ++t) {
    Candidate_Keeper& other = keepers[t];
    if (other.near.size() != into.near.size()) continue;  // never started
    for (size_t at = 0; at < into.high.size(); ++at) {
      merge_side(into.high[at], into.high_limits[at], other.high[at], other.high_limits[at]);
      merge_side(into.low[at], into.low_limits[at], other.low[at], other.low_limits[at]);
      // A flow under both limits can neither take a slot nor raise the rest. The low side is
      // negated back: a last pick near -20 and a rest of -25 give a threshold of 25, and flows
      // well above 25 are skipped.
      into.high_threshold[at] = std::min(into.high_limits[at].rest, into.high_limits[at].last);
      into.low_threshold[at] = -std::min(into.low_limits[at].rest, into.low_limits[at].last);
    }
    for (size_t l = 0; l < into.near.size(); ++l) into.reach[l] = std::max(into.reach[l], other.reach[l]);
    // Runs after the sides are merged, so outages that lose their near place are weighed against
    // the merged picks.
    for (size_t l = 0; l < into.near.size(); ++l) merge_near(into, l, other.near[l]);
    other = Candidate_Keeper();  // its memory back at once
  }
}

// Lists each branch's distinct outages once, from first[l] up to first[l + 1], and lets every
// hour's picks point into that list. A keeper that never started leaves the picks empty and the
// base values standing.
void kept_candidates(const N1_Inputs& in, Candidate_Keeper& keeper, std::vector<double> inverse_remainder,
                     N1_Screened& out) {
  const size_t m = in.tap.size(), hours = in.hours.size(), cells = m * hours;
  auto kept = std::make_shared<N1_Kept>();
  kept->hours = static_cast<int>(hours);
  kept->flow = in.flow;
  kept->inverse_remainder = std::move(inverse_remainder);
  kept->reach = keeper.reach;
  kept->reach.resize(m, 0.0);
  kept->near_outage.assign(m * N1_Kept::kNear, -1);
  kept->near_lodf.assign(m * N1_Kept::kNear, 0.0);
  if (keeper.near.size() == m)
    for (size_t l = 0; l < m; ++l)
      for (int j = 0; j < kNear; ++j) {
        kept->near_outage[l * kNear + j] = keeper.near[l].outage[j];
        kept->near_lodf[l * kNear + j] = keeper.near[l].lodf[j];
      }
  kept->first.assign(m + 1, 0);
  kept->pick.assign(cells * N1_Kept::kPicks, N1_Kept::kNone);
  kept->high.assign(cells, -HUGE_VAL);
  kept->low.assign(cells, HUGE_VAL);
  out.worst_flow.resize(cells);
  out.worst_percent.resize(cells);
  out.worst_outage.resize(cells);
  const bool seen = keeper.high.size() == cells;
  for (size_t l = 0; l < m; ++l) {
    kept->first[l] = static_cast<int>(kept->outage.size());
    for (size_t i = 0; i < hours; ++i) {
      const size_t at = l * hours + i;
      const double base = in.flow[at];
      // The base flow is the one to beat, with -1 for no outage.
      Best best{key_of(std::fabs(base)), -1, std::fabs(base)};
      if (seen) {
        const Candidate_Side* sides[2] = {&keeper.high[at], &keeper.low[at]};
        // Counts through free slots too, so high picks fill the first kSide places and low picks
        // the next.
        int j = 0;
        for (const Candidate_Side* s : sides)
          for (int c = 0; c < kSide; ++c, ++j) {
            const int k = s->outage[c];
            if (k < 0) continue;
            const double post = std::fabs(s->value[c]);  // as the screening computed it: the same key
            if (beats(key_of(post), k, best)) best = {key_of(post), k, post};
            const int begin = kept->first[l];
            // The offset is relative to the branch's own list. If that list starts at 40 and holds
            // outages 7 and 12, outage 12 gets offset 1, and a new outage 9 is appended at 42 with
            // offset 2.
            int offset = 0;
            while (begin + offset < static_cast<int>(kept->outage.size()) && kept->outage[begin + offset] != k) ++offset;
            if (begin + offset == static_cast<int>(kept->outage.size())) {
              kept->outage.push_back(k);
              kept->lodf.push_back(s->lodf[c]);
            }
            kept->pick[at * N1_Kept::kPicks + j] = static_cast<uint16_t>(offset);
          }
        // Near outages are held per branch, outside the sides, so their flows are worked out here
        // for each hour.
        const Candidate_Near& near = keeper.near[l];
        for (int c = 0; c < kNear && near.outage[c] >= 0; ++c) {
          const double post = std::fabs(base + near.lodf[c] * in.flow[static_cast<size_t>(near.outage[c]) * hours + i]);
          if (beats(key_of(post), near.outage[c], best)) best = {key_of(post), near.outage[c], post};
        }
        const double rest_high = keeper.high_limits[at].rest, rest_low = keeper.low_limits[at].rest;
        // Without a rest the infinite bounds stay, which says that no flow was left out of this
        // cell.
        if (rest_high > -HUGE_VAL) {  // both sides saw the same outages: both have a rest or neither
          kept->high[at] = rest_high;
          kept->low[at] = -rest_low;
        }
      }
      if (best.outage < 0) {
        out.worst_flow[at] = in.base_flow[at];
        out.worst_percent[at] = in.base_percent[at];
      } else {
        out.worst_flow[at] = static_cast<float>(best.mw);
        // Taken from the stored float, so the percentage agrees with the flow beside it.
        out.worst_percent[at] = n1_keys::percent_of(in.capacity[l], out.worst_flow[at]);
      }
      out.worst_outage[at] = best.outage;
    }
  }
  // Closes the last branch's range.
  kept->first[m] = static_cast<int>(kept->outage.size());
  out.kept = std::move(kept);
}
