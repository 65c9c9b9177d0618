// Distribution factors from the kept inverse X of B, one rank-one update per outage and no new
// factorisation: with a_k = e_tap - e_z and b_k = 1 / x_k, the flow on l per MW moved from k's tap
// bus to its z bus is PTDF(l, k) = b_l a_l' X a_k, and when k goes out every other branch takes
// LODF(l, k) = PTDF(l, k) / (1 - PTDF(k, k)) of the flow k carried. 1 - PTDF(k, k) is zero exactly
// when k's outage splits the network; such outages are found from the topology instead, so no
// division by (nearly) zero happens.
//
// B ties bus 1 to the reference through a large admittance instead of removing its row. With one
// tie the whole mismatch flows through it whatever its size, so the branch flows do not depend on
// it, and the rank-one update gives the same flows as a new B built without the branch.
#include "security/n1_factors.h"

#include <cmath>
#include <utility>

#include "model/loadflow.h"
#include "model/state.h"
#include "security/bridges.h"

namespace {

// A remaining network whose B is (nearly) singular although it stays connected (negative,
// series-compensating reactances can cancel): treated as splitting, since it cannot be solved.
constexpr double kSingularOutage = 1e-9;

}  // namespace

bool build_n1_factors(N1_Factors& f) {
  f = N1_Factors{};
  const int n = bus_num, m = branch_num;
  if (n < 1 || n > bus_rows() || m < 0 || m > branch_rows()) return false;
  std::vector<const double*> X(n);
  for (int i = 0; i < n; ++i)
    if (!(X[i] = loadflow_inverse_row(i))) return false;

  f.buses = n;
  f.branches = m;
  f.tap.resize(m);
  f.z.resize(m);
  f.x.resize(m);
  std::vector<std::pair<int, int>> ends(m);
  for (int k = 0; k < m; ++k) {
    f.tap[k] = branch[k].tap_bus - 1;
    f.z[k] = branch[k].z_bus - 1;
    f.x[k] = branch[k].x;
    ends[k] = {f.tap[k], f.z[k]};
    if (f.tap[k] < 0 || f.tap[k] >= n || f.z[k] < 0 || f.z[k] >= n) {  // the load flow refuses these
      f = N1_Factors{};
      return false;
    }
  }

  // Z = X A: column k is X a_k, the angles that one MW from k's tap bus to its z bus gives.
  std::vector<double> Z(static_cast<size_t>(n) * m);
  for (int j = 0; j < n; ++j) {
    const double* row = X[j];
    double* out = &Z[static_cast<size_t>(j) * m];
    for (int k = 0; k < m; ++k) out[k] = row[f.tap[k]] - row[f.z[k]];
  }
  auto ptdf = [&](int l, int k) {
    return (Z[static_cast<size_t>(f.tap[l]) * m + k] - Z[static_cast<size_t>(f.z[l]) * m + k]) / f.x[l];
  };

  std::vector<char> bridge = find_bridges(n, ends);
  f.islanding.assign(m, 0);
  f.outage_slot.assign(m, -1);
  std::vector<double> inverse_remainder;
  for (int k = 0; k < m; ++k) {
    double remainder = 1.0 - ptdf(k, k);
    if (bridge[k] || !(std::fabs(remainder) > kSingularOutage)) {
      f.islanding[k] = 1;
      continue;
    }
    f.outage_slot[k] = static_cast<int>(f.outages.size());
    f.outages.push_back(k);
    inverse_remainder.push_back(1.0 / remainder);
  }

  const size_t q = f.outages.size();
  f.lodf.resize(static_cast<size_t>(m) * q);
  for (int l = 0; l < m; ++l) {
    const double* zt = &Z[static_cast<size_t>(f.tap[l]) * m];
    const double* zz = &Z[static_cast<size_t>(f.z[l]) * m];
    double* out = f.lodf.data() + static_cast<size_t>(l) * q;  // no outages: lodf is empty
    for (size_t c = 0; c < q; ++c) {
      int k = f.outages[c];
      out[c] = (zt[k] - zz[k]) / f.x[l] * inverse_remainder[c];
    }
  }
  return true;
}
