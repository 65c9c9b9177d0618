// The one line gridday-import writes on stderr about what it imported, dropped, estimated and ignored.
#pragma once

#include <string>

#include "import/dc_model.h"

// capacities: what the capacities are (capacity_summary); profile: the day and its balance.
std::string import_summary(const Dc_Network& net, const std::string& capacities, const std::string& profile);
