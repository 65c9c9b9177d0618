// Islands by union-find over the branches (path halving, no recursion), numbered in bus order.
#include "model/islands.h"

#include <algorithm>

namespace {

int root(std::vector<int>& parent, int i) {
  while (parent[i] != i) {
    parent[i] = parent[parent[i]];
    i = parent[i];
  }
  return i;
}

}  // namespace

std::vector<int> island_numbers(int buses, const std::vector<int>& tap, const std::vector<int>& z) {
  if (buses <= 0) return {};
  std::vector<int> parent(static_cast<size_t>(buses));
  for (int i = 0; i < buses; ++i) parent[i] = i;
  const size_t m = std::min(tap.size(), z.size());
  for (size_t k = 0; k < m; ++k) {
    if (tap[k] < 0 || tap[k] >= buses || z[k] < 0 || z[k] >= buses) continue;
    const int a = root(parent, tap[k]), b = root(parent, z[k]);
    if (a != b) parent[std::max(a, b)] = std::min(a, b);  // the lower bus stays the root
  }
  // Each root is its island's first bus, so numbering roots in bus order numbers the islands so.
  std::vector<int> island(static_cast<size_t>(buses), -1);
  int count = 0;
  for (int i = 0; i < buses; ++i) {
    const int r = root(parent, i);
    if (island[r] < 0) island[r] = count++;
    island[i] = island[r];
  }
  return island;
}
