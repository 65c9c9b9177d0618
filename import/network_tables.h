// The DC model and the day written into gridday's network tables, ready for the SQL writer.
#pragma once

#include "import/day_profile.h"
#include "import/dc_model.h"

// Fills bus, branch, bus_dsp (the day: base values times the hour's factors, but a DC line's
// transfer the same every hour), branch_dsp (capacity, the day's flows), bus_num, branch_num and
// the demand totals. Capacities: the file's rating where
// positive, else estimate_capacity of the branch's largest flow of the day.
// Returns how many capacities were estimated. Throws Import_Error when the load flow fails.
int fill_network_tables(const Dc_Network& net, const Day_Factors& day);

// 1.5 times the flow, rounded up to whole 10 MW, at least 10 MW: with the day's largest flow, the
// branch's loading peaks at no more than 67 %, under the 70 % overload threshold.
float estimate_capacity(double flow_mw);

// The bus name as stored: the file's bus number, a space, the file's name (blanks squeezed, UTF-8
// characters kept whole, control characters and broken bytes as '?'), cut to the 12 bytes the
// table keeps, between two characters.
std::string stored_bus_name(int file_number, const std::string& file_name);
