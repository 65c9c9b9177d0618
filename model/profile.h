// Builds every bus's 24-hour load and generation profile and runs the load flow for each hour.
#pragma once

#include <string>

#include "model/state.h"

// Where the day's hourly load and generation come from.
enum class Profile_Source {
  builtin,  // base values scaled by the built-in hourly factors, plus the fixed generation overrides
  stored,   // the hourly columns as stored in the database (kept by keep_stored_hours)
};
extern Profile_Source profile_source;  // builtin unless GRIDDAY_PROFILE=stored

// Reads GRIDDAY_PROFILE ("builtin" or unset: builtin; "stored": stored). False, with *error
// saying why, for any other value (profile_source is then left as it was).
bool profile_source_from_env(std::string* error);

// Remembers the hourly columns now in bus_dsp (as the loader read them) for the stored profile.
void keep_stored_hours();

// The built-in hourly factors of hour h (0..23), the ones start_data scales the base values by.
double builtin_load_factor(int h);
double builtin_gen_factor(int h);

void start_data();
