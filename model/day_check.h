// Checks the computed day for results that are not finite numbers (values that overflowed).
#pragma once

#include <string>

// "" when every hour's demand, every branch's flow and loading and every mean and highest loading
// is finite; otherwise one line naming the first hour and what overflowed.
std::string day_overflow();
