// Bridges by depth-first search (lowest reachable discovery time), without recursion so that a
// long radial chain cannot exhaust the stack.
#include "security/bridges.h"

#include <algorithm>

std::vector<char> find_bridges(int buses, const std::vector<std::pair<int, int>>& ends) {
  const int m = static_cast<int>(ends.size());
  std::vector<char> bridge(m, 0);
  if (buses <= 0) return bridge;
  auto valid = [&](int k) {
    int a = ends[k].first, b = ends[k].second;
    return a >= 0 && a < buses && b >= 0 && b < buses && a != b;
  };
  // Adjacency by branch index, so that a parallel branch is a second way back to the parent.
  std::vector<int> start(buses + 1, 0), edges;
  for (int k = 0; k < m; ++k)
    if (valid(k)) {
      ++start[ends[k].first + 1];
      ++start[ends[k].second + 1];
    }
  for (int i = 0; i < buses; ++i) start[i + 1] += start[i];
  edges.resize(start[buses]);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int k = 0; k < m; ++k)
    if (valid(k)) {
      edges[fill[ends[k].first]++] = k;
      edges[fill[ends[k].second]++] = k;
    }

  std::vector<int> order(buses, -1), low(buses, 0), next(buses, 0), via(buses, -1);
  int time = 0;
  std::vector<int> stack;
  for (int root = 0; root < buses; ++root) {
    if (order[root] >= 0) continue;
    order[root] = low[root] = time++;
    next[root] = start[root];
    stack.push_back(root);
    while (!stack.empty()) {
      int u = stack.back();
      if (next[u] < start[u + 1]) {
        int k = edges[next[u]++];
        if (k == via[u]) continue;  // the branch we came by, not a parallel one
        int v = ends[k].first == u ? ends[k].second : ends[k].first;
        if (order[v] < 0) {
          order[v] = low[v] = time++;
          next[v] = start[v];
          via[v] = k;
          stack.push_back(v);
        } else {
          low[u] = std::min(low[u], order[v]);
        }
      } else {
        stack.pop_back();
        if (via[u] >= 0) {
          int k = via[u];
          int parent = ends[k].first == u ? ends[k].second : ends[k].first;
          low[parent] = std::min(low[parent], low[u]);
          if (low[u] > order[parent]) bridge[k] = 1;
        }
      }
    }
  }
  return bridge;
}
