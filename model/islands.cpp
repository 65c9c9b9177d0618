// Islands by a breadth-first walk over compressed adjacency, without recursion.
#include "model/islands.h"

#include <algorithm>

std::vector<int> island_numbers(int buses, const std::vector<int>& tap, const std::vector<int>& z) {
  if (buses <= 0) return {};
  const size_t m = std::min(tap.size(), z.size());
  auto valid = [&](size_t k) { return tap[k] >= 0 && tap[k] < buses && z[k] >= 0 && z[k] < buses; };
  std::vector<int> start(static_cast<size_t>(buses) + 1, 0);
  for (size_t k = 0; k < m; ++k)
    if (valid(k)) {
      ++start[tap[k] + 1];
      ++start[z[k] + 1];
    }
  for (int i = 0; i < buses; ++i) start[i + 1] += start[i];
  std::vector<int> next(static_cast<size_t>(start[buses]));
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (size_t k = 0; k < m; ++k)
    if (valid(k)) {
      next[fill[tap[k]]++] = z[k];
      next[fill[z[k]]++] = tap[k];
    }
  std::vector<int> island(static_cast<size_t>(buses), -1);
  std::vector<int> walk;
  int count = 0;
  for (int first = 0; first < buses; ++first) {
    if (island[first] >= 0) continue;
    walk.assign(1, first);
    island[first] = count;
    for (size_t at = 0; at < walk.size(); ++at)
      for (int p = start[walk[at]]; p < start[walk[at] + 1]; ++p)
        if (island[next[p]] < 0) {
          island[next[p]] = count;
          walk.push_back(next[p]);
        }
    ++count;
  }
  return island;
}

Island_References find_island_references(int buses, const std::vector<int>& tap, const std::vector<int>& z,
                                         const std::vector<char>& swing) {
  Island_References r;
  r.island = island_numbers(buses, tap, z);
  if (buses <= 0) return r;
  const int islands = *std::max_element(r.island.begin(), r.island.end()) + 1;
  std::vector<int> reference(static_cast<size_t>(islands), -1);
  reference[0] = 0;  // bus 1, whatever its type
  for (int i = 0; i < buses; ++i)  // in table order: each island's first swing bus
    if (reference[r.island[i]] < 0 && static_cast<size_t>(i) < swing.size() && swing[i]) reference[r.island[i]] = i;
  r.unreferenced.assign(static_cast<size_t>(buses), 0);
  for (int i = 0; i < buses; ++i) r.unreferenced[i] = reference[r.island[i]] < 0;
  for (int b : reference)
    if (b >= 0) r.references.push_back(b);
  std::sort(r.references.begin(), r.references.end());
  return r;
}
