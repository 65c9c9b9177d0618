// The one line gridday-import writes on stderr about what it imported, dropped, estimated and ignored.
#pragma once

#include <string>

#include "import/dc_model.h"

std::string import_summary(const Dc_Network& net, int estimated_capacities, const std::string& profile);
