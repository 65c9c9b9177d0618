// The screening's innermost step, shared by the day's screening (n1_screen.cpp) and the year's
// (year_screen.cpp): one outage's post-contingency flows at a run of hours against one branch's
// worst cases so far, four hours at a time in vector registers. Flows are compared as
// security/n1_keys.h says (key_of, in whole units of kResolution MW).
#pragma once

#include <cstddef>

#include "security/n1_keys.h"

namespace n1_kernel {

using n1_keys::key_of;
using n1_keys::kResolution;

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
