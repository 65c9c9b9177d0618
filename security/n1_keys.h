// How the screening compares post-outage flows (and the loading it shows for one), shared by the whole screening, the candidates it
// keeps and the screening again after a what-if, so that all three name the same outage.
//
// Flows are compared in whole units of kResolution MW, so that outages whose flows differ by
// rounding alone count as equal and the first of them is named, whatever the order of the
// arithmetic (solver, threads). Adding and taking away kRound rounds to the nearest whole number
// (for values below 2^51), the same way for a value and its negative.
#pragma once

namespace n1_keys {

constexpr double kResolution = 1e-7;
constexpr double kRound = 6755399441055744.0;  // 1.5 * 2^52
inline double key_of(double mw) { return (mw * (1.0 / kResolution) + kRound) - kRound; }

// The worst case of one branch and hour so far: the key of its magnitude, its outage (-1 for the
// base flow) and its magnitude (MW).
struct Best {
  double key;
  int outage;
  double mw;
};

// A higher key wins; of equal keys the lower outage, so the base flow (-1) wins over every outage
// that does not raise the flow above it, and of equal outages the first.
inline bool beats(double key, int outage, const Best& b) { return key > b.key || (key == b.key && outage < b.outage); }

// The loading a worst flow shows: 0 for a branch without capacity.
inline float percent_of(float capacity, float flow) {
  return capacity == 0.0f ? 0.0f : (float)((double)flow / capacity * 100.0);
}

}  // namespace n1_keys
