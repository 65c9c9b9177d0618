// Branches whose removal splits a network: the bridges of its multigraph.
#pragma once

#include <utility>
#include <vector>

// ends[k] holds branch k's two bus indices (0..buses-1; other values are ignored). One flag per
// branch: true when removing it leaves some buses without a path to the others it had before.
// Parallel branches are never bridges; a branch from a bus to itself never is.
std::vector<char> find_bridges(int buses, const std::vector<std::pair<int, int>>& ends);
