// The day's hourly load and generation factors: the built-in ones, or a DAY.csv of the user's,
// for the whole network or per area.
#pragma once

#include <map>
#include <string>

#include "model/state.h"

struct Hour_Factors {
  double load[HOURS];
  double gen[HOURS];
};

struct Day_Factors {
  double load[HOURS];  // for every bus whose area has no factors of its own
  double gen[HOURS];
  bool for_all = true;                // false when DAY.csv gives only per-area rows
  std::map<int, Hour_Factors> areas;  // area number (of the case file) -> its factors
  std::string file;                   // where they came from, for messages; empty: built in
};

// The viewer's built-in hourly load factors, generation following them (the bundled network's own
// generation factors and overrides are its own day, not an imported network's).
Day_Factors builtin_day();

// Rows "hour,load_factor,gen_factor" (one per hour 0..23, any order) and/or
// "hour,area,load_factor,gen_factor" (one per hour for each area given), an optional header line;
// factors finite and not negative. Throws Import_Error naming the file's line.
Day_Factors read_day_csv(const std::string& text, const std::string& file_name);

// The factors of a bus of this area; throws Import_Error naming the area when DAY.csv has neither
// rows for it nor rows for every area.
Hour_Factors factors_of_area(const Day_Factors& day, int area);
