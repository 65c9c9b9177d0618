// Read-out texts shared by the charts.
#pragma once

#include <string>

std::string hour_text(int h);  // "7 hs"
