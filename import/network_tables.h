// The DC model and the day written into gridday's network tables, ready for the SQL writer.
#pragma once

#include <string>

#include "import/capacity_estimate.h"
#include "import/day_profile.h"
#include "import/dc_model.h"

// How the day was balanced (model/day_balance.h), for the summary.
struct Day_Balance_Report {
  double base_mismatch = 0;  // the file's load less its generation, MW
  int islands = 1;
  int generators = 0;        // generators sharing the mismatch beyond the file's own
  double largest_shared = 0; // MW, signed, in the hour it was largest
  int largest_hour = -1;     // -1: no hour shared anything
};

struct Filled_Tables {
  Capacity_Counts capacities;
  Day_Balance_Report day;
};

// Fills bus, branch, bus_dsp (the day: base values times the hour's factors, generation kept in
// step with the load per island), branch_dsp (capacity, the day's flows), bus_num, branch_num and
// the demand totals. Capacities: the file's rating where positive, else as `estimate` says.
// Throws Import_Error when the load flow fails.
Filled_Tables fill_network_tables(const Dc_Network& net, const Day_Factors& day,
                                  Rating_Estimate estimate = Rating_Estimate::kv);

// The summary's words for the day's balance: the file's own mismatch and how the rest was shared.
std::string day_balance_summary(const Day_Balance_Report& day);

// The bus name as stored: the file's bus number, a space, the file's name (blanks squeezed, UTF-8
// characters kept whole, control characters and broken bytes as '?'), cut to the 12 bytes the
// table keeps, between two characters.
std::string stored_bus_name(int file_number, const std::string& file_name);
