// The one line gridday-import writes on stderr about what it imported, dropped, estimated and ignored.
#pragma once

#include <string>

#include "import/capacity_estimate.h"
#include "import/dc_model.h"

// capacities: how the unrated branches' capacities were made (capacity_summary's words); profile:
// the day and its balance.
std::string import_summary(const Dc_Network& net, const Capacity_Counts& capacities, Rating_Estimate estimate,
                           const std::string& profile);
