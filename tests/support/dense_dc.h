// An independent DC power flow for the tests: dense Gaussian elimination, island by island, on
// values the test writes down itself (not on gridday's tables or solver).
#pragma once

#include <cmath>
#include <utility>
#include <vector>

namespace support {

struct Dense_Branch {
  int from, to;           // buses, from 1
  double x;               // per unit on 100 MVA, tap ratio included
  double shift_deg = 0;   // phase shift: its flow is (angle difference - shift) / x
};

// Signed flows (MW, positive from `from` to `to`) when bus i + 1 injects injection[i] MW and each
// island's reference bus (from 1, one per island) takes its island's difference.
inline std::vector<double> dense_dc_flows(const std::vector<double>& injection, const std::vector<Dense_Branch>& branches,
                                          const std::vector<int>& references) {
  const int n = static_cast<int>(injection.size());
  // Islands: each bus joins the island of the buses its branches reach.
  std::vector<int> island(n);
  for (int i = 0; i < n; ++i) island[i] = i;
  auto root = [&](int i) {
    while (island[i] != i) i = island[i] = island[island[i]];
    return i;
  };
  for (const Dense_Branch& b : branches) island[root(b.from - 1)] = root(b.to - 1);
  std::vector<double> theta(n, 0.0);
  const double degree = M_PI / 180;
  for (int ref : references) {
    std::vector<int> at, pos(n, -1);  // the island's buses but its reference
    for (int i = 0; i < n; ++i)
      if (root(i) == root(ref - 1) && i != ref - 1) {
        pos[i] = static_cast<int>(at.size());
        at.push_back(i);
      }
    const size_t s = at.size();
    std::vector<std::vector<double>> a(s, std::vector<double>(s + 1, 0.0));
    for (size_t j = 0; j < s; ++j) a[j][s] = injection[at[j]];
    for (const Dense_Branch& b : branches) {
      const int p = pos[b.from - 1], q = pos[b.to - 1];
      const double y = 1 / b.x, shift = 100 * b.shift_deg * degree / b.x;
      if (p >= 0) { a[p][p] += y; a[p][s] += shift; }
      if (q >= 0) { a[q][q] += y; a[q][s] -= shift; }
      if (p >= 0 && q >= 0) { a[p][q] -= y; a[q][p] -= y; }
    }
    for (size_t c = 0; c < s; ++c) {
      size_t pivot = c;
      for (size_t r = c + 1; r < s; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
      std::swap(a[c], a[pivot]);
      for (size_t r = 0; r < s; ++r) {
        if (r == c) continue;
        const double f = a[r][c] / a[c][c];
        for (size_t k = c; k <= s; ++k) a[r][k] -= f * a[c][k];
      }
    }
    for (size_t j = 0; j < s; ++j) theta[at[j]] = a[j][s] / a[j][j];
  }
  std::vector<double> flows;
  for (const Dense_Branch& b : branches)
    flows.push_back((theta[b.from - 1] - theta[b.to - 1] - 100 * b.shift_deg * degree) / b.x);
  return flows;
}

}  // namespace support
