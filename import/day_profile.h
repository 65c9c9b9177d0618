// The day's hourly load and generation factors: the built-in ones, or a DAY.csv of the user's.
#pragma once

#include <string>

#include "model/state.h"

struct Day_Factors {
  double load[HOURS];
  double gen[HOURS];
};

// The viewer's built-in hourly factors (without its fixed generation overrides).
Day_Factors builtin_day();

// "hour,load_factor,gen_factor": one row per hour 0..23, in any order, an optional header line;
// factors finite and not negative. Throws Import_Error naming the file's line.
Day_Factors read_day_csv(const std::string& text, const std::string& file_name);
