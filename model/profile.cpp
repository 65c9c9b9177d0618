// The day's profile: hourly load and generation factors, the fixed generation overrides, 24 load flows.
#include "model/profile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/loadflow.h"
#include "model/state.h"

namespace {

const double load_factor[HOURS] = {0.33, 0.40, 0.35, 0.32, 0.33, 0.45, 0.57, 0.60, 0.63, 0.64, 0.68, 0.66,
                                   0.73, 0.75, 0.72, 0.69, 0.65, 0.72, 0.77, 0.84, 0.89, 0.86, 0.75, 0.68};
const double gen_factor[HOURS] = {0.37, 0.42, 0.40, 0.37, 0.39, 0.55, 0.65, 0.67, 0.68, 0.68, 0.70, 0.70,
                                  0.75, 0.77, 0.74, 0.72, 0.70, 0.76, 0.79, 0.87, 0.91, 0.87, 0.82, 0.73};

// Generation set outright (MW, not scaled) for a bus index at an hour.
struct Override {
  int hour;
  int bus_index;
  float gen;
};

const Override overrides[] = {
    {0, 9, 425},    {0, 41, -18},  {0, 88, 252},   {5, 86, 0},      {5, 88, 350},     {5, 115, -70},
    {7, 33, 14},    {7, 61, 20},   {7, 98, -39.2f}, {12, 99, 200},  {12, 104, 10},    {13, 31, 34},
    {13, 76, 48},   {18, 99, 201}, {18, 102, 5},    {18, 103, 30},  {18, 104, 15},    {20, 26, 2.1f},
    {20, 35, 2.1f}, {20, 79, 485}, {21, 5, 65},     {21, 15, -50},  {21, 26, 1.6f},   {21, 30, -6},
    {21, 99, 235},  {22, 5, 7},    {22, 9, 540},
};

std::vector<Bus_Hourly> stored_hours;

}  // namespace

Profile_Source profile_source = Profile_Source::builtin;

bool profile_source_from_env(std::string* error) {
  const char* v = std::getenv("GRIDDAY_PROFILE");
  if (!v || !*v || std::strcmp(v, "builtin") == 0) {
    profile_source = Profile_Source::builtin;
  } else if (std::strcmp(v, "stored") == 0) {
    profile_source = Profile_Source::stored;
  } else {
    *error = "GRIDDAY_PROFILE must be \"builtin\" or \"stored\", not \"" + std::string(v) + "\"";
    return false;
  }
  return true;
}

void keep_stored_hours() { stored_hours = bus_dsp; }

double builtin_load_factor(int h) { return hour_is_valid(h) ? load_factor[h] : 0; }
double builtin_gen_factor(int h) { return hour_is_valid(h) ? gen_factor[h] : 0; }

void start_data() {
  if (profile_source == Profile_Source::stored) {
    // The what-if edits bus_dsp; the kept copy is what "Undo" goes back to. A row added since it
    // was kept has no stored hours: zero.
    for (size_t i = 0; i < bus_dsp.size(); ++i) bus_dsp[i] = i < stored_hours.size() ? stored_hours[i] : Bus_Hourly{};
    for (int h = 0; h < HOURS; ++h) simulator(h);
    return;
  }
  for (int i = 0; i < bus_rows(); ++i)
    for (int h = 0; h < HOURS; ++h) {
      bus_dsp[i].load[h] = (float)(bus[i].load_mw * load_factor[h]);
      bus_dsp[i].gen[h] = (float)(bus[i].gen_mw * gen_factor[h]);
    }
  // Fixed indices, meant for the bundled network: one beyond the table is skipped.
  for (const Override& o : overrides)
    if (static_cast<size_t>(o.bus_index) < bus_dsp.size()) bus_dsp[o.bus_index].gen[o.hour] = o.gen;
  for (int h = 0; h < HOURS; ++h) simulator(h);
}
