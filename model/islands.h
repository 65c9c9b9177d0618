// The islands of a network: buses joined by branches.
#pragma once

#include <vector>

// Per bus, its island: 0 for bus 1's, then 1, 2, ... in the order of each island's first bus.
// tap[k], z[k]: branch k's end bus indices (0-based); a branch with an end outside 0..buses-1
// joins nothing.
std::vector<int> island_numbers(int buses, const std::vector<int>& tap, const std::vector<int>& z);
