// Finds what in the loaded network the load flow cannot handle, before any load flow runs.
#pragma once

#include <string>
#include <vector>

// Problems that make B unusable: no buses or branches, counts beyond the tables, branch ends
// outside 1..bus_num, zero or non-finite reactance, buses with no path to bus 1.
// One readable line per problem (which row, which field, which value); empty when sound.
std::vector<std::string> topology_problems();

// topology_problems() plus values that would turn every result into NaN: non-finite base load,
// base generation, hourly demand, hourly generation or capacity.
std::vector<std::string> network_problems();
