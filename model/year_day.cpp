// A profile's day into bus_dsp, balanced hour by hour, and its load flows.
#include "model/year_day.h"

#include <cmath>

#include "model/bus_numbers.h"
#include "model/day_balance.h"
#include "model/islands.h"
#include "model/loadflow.h"
#include "model/state.h"

// Everything that stays the same from day to day is worked out here, so compute only has to index
// it. The area check comes first: it throws unless every bus area has a series, so series_ can't
// hold the -1 that would send the factor lookups out of bounds. The profile is kept by reference
// and must outlive this object.
Year_Days::Year_Days(const Year_Profile& profile) : profile_(profile) {
  std::vector<int> areas(bus_num);
  for (int i = 0; i < bus_num; ++i) areas[i] = bus[i].area;
  check_profile_areas(profile, areas);
  series_.resize(bus_num);
  for (int i = 0; i < bus_num; ++i) series_[i] = profile.series_of_area(bus[i].area);
  std::vector<int> tap, z;
  std::vector<double> x;
  table_branch_ends(&tap, &z, &x);
  island_ = island_numbers(bus_num, tap, z);
}

bool Year_Days::compute(int day, std::string* error) {
  std::vector<Balance_Bus> in(bus_num);
  for (int i = 0; i < bus_num; ++i) {
    in[i].load = bus[i].load_mw;
    in[i].gen = bus[i].gen_mw;
    in[i].island = island_[i];
  }
  // All 24 hours are balanced and stored before the first load flow runs. A false return leaves
  // bus_dsp partly overwritten.
  std::vector<double> load, gen;
  for (int h = 0; h < HOURS; ++h) {
    for (int i = 0; i < bus_num; ++i) {
      in[i].load_factor = profile_.load_factor(day, series_[i], h);
      in[i].gen_factor = profile_.gen_factor(day, series_[i], h);
    }
    balance_hour(in, &load, &gen);
    for (int i = 0; i < bus_num; ++i) {
      bus_dsp[i].load[h] = static_cast<float>(load[i]);
      bus_dsp[i].gen[h] = static_cast<float>(gen[i]);
      // Tested after narrowing to float: 1e39 is finite as a double but past a float's largest
      // value, about 3.4e38.
      if (!std::isfinite(bus_dsp[i].load[h]) || !std::isfinite(bus_dsp[i].gen[h])) {
        *error = profile_.dates[day] + " hour " + std::to_string(h) + ": bus " + bus_number_text(i) +
                 "'s load or generation times the hour's factors is beyond what the tables hold";
        return false;
      }
    }
  }
  for (int h = 0; h < HOURS; ++h) {
    simulator(h);
    if (!loadflow_last_ok()) {
      *error = profile_.dates[day] + " hour " + std::to_string(h) + ": the load flow refused the network (see above)";
      return false;
    }
  }
  return true;
}
