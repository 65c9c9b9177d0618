// Finds what in the loaded network the load flow cannot handle, before any load flow runs.
#pragma once

#include <string>
#include <vector>

#include "model/islands.h"

// Problems that make B unusable: no buses or branches, counts beyond the tables, branch ends
// outside 1..bus_num, zero or non-finite reactance, buses whose island has neither bus 1 nor a
// swing bus (type 3) as its reference.
// One readable line per problem (which row, which field, which value); empty when sound.
std::vector<std::string> topology_problems();

// topology_problems() plus values that would turn every result into NaN: non-finite base load,
// base generation, hourly demand, hourly generation or capacity.
std::vector<std::string> network_problems();

// The islands of the tables over the branches the load flow can use (ends in range, usable
// reactance) and the reference bus of each: bus 1 for its own, the first swing bus of each other.
Island_References table_island_references();
