// A made-up MATPOWER case of any size, for tests and the benchmark of the import.
#pragma once

#include <string>

// buses buses in a ring (bus 1 the swing bus), plus branches - buses chords between buses a few
// to a few dozen places apart (deterministic), some of them transformers, a third of all without
// a rating; loads on most buses, generation on every fifth, as much as the load. Base kV as in a
// European grid: regions of 500 buses at 380, 220, 150 or 110 kV, every ninth bus at 66 kV.
// branches must be at least buses.
std::string synthetic_matpower_case(int buses, int branches);

// The same kind of network as a PSS/E RAW file (version 33): every bus with a load record, a
// generator record on every fifth, the chords as branch records (two circuits where a pair
// repeats), every 23rd as a two-winding transformer (four lines) and every 97th as a
// three-winding one to the next bus as well (five lines, a star bus); areas 1..3 by bus number.
std::string synthetic_raw_case(int buses, int branches);
