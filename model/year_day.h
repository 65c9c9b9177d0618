// One day of a year profile in the tables, so that the day's load flow (simulator) computes it as
// it computes any day: every bus's load and generation at the day's 24 hours (bus_dsp) from its base
// values (the bus table's load_mw, gen_mw) and its area's factors, balanced as an imported
// network's day is (model/day_balance.h: generation follows the load factor, a differing
// generation factor's mismatch shared by the island's generators).
#pragma once

#include <string>
#include <vector>

#include "model/year_profile.h"

class Year_Days {
 public:
  // The network in the tables with its profile. Throws Year_Profile_Error when the profile names
  // an area the network lacks or leaves an area without factors.
  explicit Year_Days(const Year_Profile& profile);

  // Puts day d (0-based) of the profile into bus_dsp and runs its 24 load flows. False, with
  // *error saying which bus or hour, when a value is beyond what the tables hold or the load flow
  // refuses the network.
  bool compute(int day, std::string* error);

 private:
  const Year_Profile& profile_;
  std::vector<int> series_;  // per bus
  std::vector<int> island_;  // per bus
};
