// The screening's innermost step, shared by the day's screening (n1_screen.cpp) and the year's
// (year_screen.cpp): one outage's post-contingency flows at a run of hours against one branch's
// worst cases so far, two hours at a time in vector registers.
//
// Flows are compared in whole units of kResolution MW (key_of), so that outages whose flows differ
// by rounding alone count as equal and the first of them is named, whatever the order of the
// arithmetic (solver, threads). Adding and taking away kRound rounds to the nearest whole number
// (for values below 2^51).
#pragma once

#include <cstddef>

namespace n1_kernel {

constexpr double kResolution = 1e-7;
constexpr double kRound = 6755399441055744.0;  // 1.5 * 2^52
inline double key_of(double mw) { return (mw * (1.0 / kResolution) + kRound) - kRound; }

// 1 - PTDF(k, k) this close to zero: the network without k is (nearly) singular although it stays
// connected (negative, series-compensating reactances can cancel), so k counts as splitting it.
constexpr double kSingularOutage = 1e-9;

// Below this magnitude a flow's key cannot be higher than `key` (the fast test of nearly every flow).
inline double threshold_of(double key) { return (key + 0.49) * kResolution; }

}  // namespace n1_kernel

// For every hour i < hours: the flow after the outage k that carried carried[i], base[i] + lodf *
// carried[i]; where its magnitude's key is higher than key[i], it becomes the worst case: worst[i]
// (MW), key[i], outage[i] = k and threshold[i] = threshold_of(key[i]). Of equal keys the first
// outage stays, so outages must come in index order.
void keep_worst(const double* __restrict base, const double* __restrict carried, double lodf, int k, size_t hours,
                double* __restrict threshold, double* __restrict key, double* __restrict worst,
                double* __restrict outage);
