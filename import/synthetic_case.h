// A made-up MATPOWER case of any size, for tests and the benchmark of the import.
#pragma once

#include <string>

// buses buses in a ring (bus 1 the swing bus), plus branches - buses chords between buses a few
// to a few dozen places apart (deterministic), some of them transformers; loads on most buses,
// generation on every fifth. branches must be at least buses.
std::string synthetic_matpower_case(int buses, int branches);
