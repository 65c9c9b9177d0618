// The islands of a network (buses joined by branches) and the reference bus each is solved on.
//
// Bus 1 is the reference of its own island; every other island takes its first swing bus (type 3)
// in table order. An island with neither cannot be solved: its buses are flagged.
#pragma once

#include <vector>

// Per bus, its island: 0 for bus 1's, then 1, 2, ... in the order of each island's first bus.
// tap[k], z[k]: branch k's end bus indices (0-based); a branch with an end outside 0..buses-1
// joins nothing.
std::vector<int> island_numbers(int buses, const std::vector<int>& tap, const std::vector<int>& z);

struct Island_References {
  std::vector<int> island;         // per bus, as island_numbers gives it
  std::vector<int> references;     // 0-based bus indices, ascending: bus 1 (index 0) first
  std::vector<char> unreferenced;  // per bus: 1 when its island has no reference
};

// The islands of the branches (as island_numbers) and their references; swing[i]: bus i is a
// swing bus (type 3).
Island_References find_island_references(int buses, const std::vector<int>& tap, const std::vector<int>& z,
                                         const std::vector<char>& swing);
