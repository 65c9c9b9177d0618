// DC load flow of one hour: B from the branch reactances, theta = B^-1 P, flows and loading statistics.
//
// Sections: kept inverse (signature of the branch table) | building and inverting B | simulator.
// This is the only file that includes Meschach.
#include "model/loadflow.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/network_check.h"
#include "model/state.h"

extern "C" {
#include <meschach/matrix.h>
#include <meschach/matrix2.h>
}
#undef catch
#undef max
#undef min

bool loadflow_reuse_inverse = true;

namespace {

// ---- kept inverse -------------------------------------------------------------------------------

// What B was built from; a different table means a different B.
struct Signature {
  int buses = -1;
  int branches = -1;
  std::vector<int> tap;
  std::vector<int> z;
  std::vector<float> x;
};

Signature kept;           // of the network Binv belongs to
MAT* Binv = nullptr;      // nullptr while no usable inverse is kept
bool kept_usable = false;  // false: the kept network cannot be solved (already reported)
bool last_ok = false;

// What the contingency screening reads back: the angles of every computed hour and version
// stamps that say when an hour or the kept inverse changed.
std::vector<double> angles[HOURS];
unsigned results_counter = 0;
unsigned hour_stamp[HOURS];
unsigned inverse_stamp = 0;

bool same_as_kept() {
  if (kept.buses != bus_num || kept.branches != branch_num) return false;
  size_t m = static_cast<size_t>(branch_num);
  for (size_t k = 0; k < m; ++k)
    if (kept.tap[k] != branch[k].tap_bus || kept.z[k] != branch[k].z_bus) return false;
  for (size_t k = 0; k < m; ++k)  // bit pattern, so a NaN still equals itself
    if (std::memcmp(&kept.x[k], &branch[k].x, sizeof(float)) != 0) return false;
  return true;
}

void remember_network() {
  kept.buses = bus_num;
  kept.branches = branch_num;
  kept.tap.resize(branch_num);
  kept.z.resize(branch_num);
  kept.x.resize(branch_num);
  for (int k = 0; k < branch_num; ++k) {
    kept.tap[k] = branch[k].tap_bus;
    kept.z[k] = branch[k].z_bus;
    kept.x[k] = branch[k].x;
  }
  inverse_stamp = ++results_counter;
}

// ---- building and inverting B -------------------------------------------------------------------

void fill_B(MAT* B) {
  int n = bus_num;
  for (int k = 0; k < branch_num; ++k) {
    int t = branch[k].tap_bus - 1;
    int z = branch[k].z_bus - 1;
    double v = -1.0 / branch[k].x;
    // Added: parallel branches (a double-circuit line) carry the transfer together. B starts at
    // zero, so a lone branch's element is exactly -1/x, as it always was.
    B->me[t][z] += v;
    B->me[z][t] += v;
  }
  for (int i = 0; i < n; ++i) {
    B->me[i][i] = 0;
    for (int j = 0; j < n; ++j)
      if (j != i) B->me[i][i] -= B->me[i][j];
  }
  B->me[0][0] = 1.0e6;  // ties bus 1 to the reference; it absorbs the mismatch
}

// With positive reactances and every bus reaching bus 1, B is positive definite. A negative
// reactance can cancel a loop's susceptance, or that of a parallel branch, and make B exactly
// singular: find that from the LU pivots first, since Meschach's singular-matrix message also goes
// to stdout.
bool has_zero_pivot(MAT* B) {
  MAT* lu = m_copy(B, MNULL);
  PERM* pivot = px_get(B->m);
  bool factored = false;
  catchall(LUfactor(lu, pivot); factored = true, factored = false);
  bool zero = !factored;
  for (unsigned i = 0; factored && i < lu->m; ++i)
    if (lu->me[i][i] == 0.0 || !std::isfinite(lu->me[i][i])) zero = true;
  px_free(pivot);
  m_free(lu);
  return zero;
}

bool any_negative_reactance() {
  for (int k = 0; k < branch_num; ++k)
    if (branch[k].x < 0) return true;
  return false;
}

// Meschach reports a singular matrix by printing and calling exit(0); catch it instead.
// No C++ object with a destructor lives across the jump.
bool invert(MAT* B, MAT* inverse) {
  if (any_negative_reactance() && has_zero_pivot(B)) return false;
  bool ok = false;
  catchall(m_inverse(B, inverse); ok = true, ok = false);
  if (!ok) return false;
  for (unsigned i = 0; i < inverse->m; ++i)
    for (unsigned j = 0; j < inverse->n; ++j)
      if (!std::isfinite(inverse->me[i][j])) return false;
  return true;
}

// Builds B for the current tables and inverts it into *out (allocated here). False when B is
// singular; the reason has gone to stderr.
bool build_inverse(MAT** out) {
  int n = bus_num;
  MAT* B = m_get(n, n);
  MAT* inverse = m_get(n, n);
  m_zero(B);
  fill_B(B);
  bool ok = invert(B, inverse);
  m_free(B);
  if (!ok) {
    m_free(inverse);
    std::fprintf(stderr, "Load flow: the susceptance matrix of this network is singular; no flows computed.\n");
    return false;
  }
  *out = inverse;
  return true;
}

// True when B can be built; otherwise every problem goes to stderr.
bool network_solvable() {
  std::vector<std::string> problems = topology_problems();
  for (const std::string& p : problems) std::fprintf(stderr, "Load flow not run: %s\n", p.c_str());
  return problems.empty();
}

// Checks the network and, when sound, builds the inverse into *out. False (reported) otherwise.
bool prepare_inverse(MAT** out) { return network_solvable() && build_inverse(out); }

void drop_kept() {
  if (Binv) m_free(Binv);
  Binv = nullptr;
  kept_usable = false;
  kept.buses = kept.branches = -1;
  inverse_stamp = ++results_counter;
}

// ---- one hour -----------------------------------------------------------------------------------

// theta = inverse * P with m_mlt's arithmetic (per row: skip zero elements, add a[i][k] * p[k] in
// column order from +0), so the result is the same bit for bit; four rows advance together, which
// m_mlt's call per element does not allow.
void product(const MAT* inverse, const MAT* P, MAT* theta) {
  int n = static_cast<int>(inverse->m);
  const double* p = P->base;  // an n x 1 matrix keeps its column contiguous
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const double* a0 = inverse->me[i];
    const double* a1 = inverse->me[i + 1];
    const double* a2 = inverse->me[i + 2];
    const double* a3 = inverse->me[i + 3];
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    for (int k = 0; k < n; ++k) {
      if (a0[k] != 0.0) s0 += a0[k] * p[k];
      if (a1[k] != 0.0) s1 += a1[k] * p[k];
      if (a2[k] != 0.0) s2 += a2[k] * p[k];
      if (a3[k] != 0.0) s3 += a3[k] * p[k];
    }
    theta->me[i][0] = s0;
    theta->me[i + 1][0] = s1;
    theta->me[i + 2][0] = s2;
    theta->me[i + 3][0] = s3;
  }
  for (; i < n; ++i) {
    double s = 0;
    for (int k = 0; k < n; ++k)
      if (inverse->me[i][k] != 0.0) s += inverse->me[i][k] * p[k];
    theta->me[i][0] = s;
  }
}

// With fast_product false the hour is solved with m_mlt itself.
void flows_of_hour(MAT* inverse, int h, bool fast_product) {
  int n = bus_num;
  int m = branch_num;
  MAT* P = m_get(n, 1);
  MAT* theta = m_get(n, 1);
  m_zero(P);
  for (int i = 0; i < n; ++i) P->me[i][0] = (double)bus_dsp[i].gen[h] - (double)bus_dsp[i].load[h];
  if (fast_product)
    product(inverse, P, theta);
  else
    m_mlt(inverse, P, theta);

  carregamento_perc[h] = 0;
  max_carregamento_perc[h] = 0;
  angles[h].resize(n);
  for (int i = 0; i < n; ++i) angles[h][i] = theta->me[i][0];
  hour_stamp[h] = ++results_counter;
  for (int k = 0; k < m; ++k) {
    int t = branch[k].tap_bus - 1;
    int z = branch[k].z_bus - 1;
    double signed_flow = (theta->me[t][0] - theta->me[z][0]) / branch[k].x;
    branch_dsp[k].flow_signed[h] = (float)signed_flow;
    // Magnitude of the quotient, so a negative (series-compensating) reactance gives no negative flow.
    branch_dsp[k].flow[h] = (float)std::fabs(signed_flow);
    float capacity = branch_dsp[k].capacity;
    branch_dsp[k].percent[h] = capacity == 0.0f ? 0.0f : (float)((double)branch_dsp[k].flow[h] / capacity * 100.0);
    carregamento_perc[h] += branch_dsp[k].percent[h];
    if (branch_dsp[k].percent[h] > max_carregamento_perc[h]) max_carregamento_perc[h] = branch_dsp[k].percent[h];
  }
  carregamento_perc[h] = m > 0 ? carregamento_perc[h] / m : 0.0f;
  m_free(P);
  m_free(theta);
}

}  // namespace

bool loadflow_last_ok() { return last_ok; }

const double* loadflow_inverse_row(int i) {
  if (!Binv || !kept_usable || i < 0 || i >= static_cast<int>(Binv->m)) return nullptr;
  return Binv->me[i];
}

unsigned loadflow_inverse_version() { return inverse_stamp; }

const double* loadflow_angles(int h) {
  if (!hour_is_valid(h) || bus_num < 1 || angles[h].size() != static_cast<size_t>(bus_num)) return nullptr;
  return angles[h].data();
}

unsigned loadflow_hour_version(int h) { return hour_is_valid(h) ? hour_stamp[h] : 0; }

unsigned loadflow_results_version() { return results_counter; }

void loadflow_forget_inverse() { drop_kept(); }

void simulator() {
  last_ok = false;
  int h = horario;
  if (!hour_is_valid(h)) {
    std::fprintf(stderr, "Load flow not run: hour %d is outside 0..%d.\n", h, HOURS - 1);
    return;
  }
  if (bus_num < 1 || bus_num != bus_rows() || branch_num < 0 || branch_num != branch_rows()) {
    drop_kept();
    network_solvable();  // reports the counts
    return;
  }
  if (!loadflow_reuse_inverse) {
    drop_kept();
    MAT* inverse = nullptr;
    if (!prepare_inverse(&inverse)) return;
    flows_of_hour(inverse, h, false);
    m_free(inverse);
    last_ok = true;
    return;
  }
  if (!same_as_kept()) {
    drop_kept();
    kept_usable = prepare_inverse(&Binv);
    remember_network();
  } else if (!kept_usable) {
    std::fprintf(stderr, "Load flow not run for hour %d: the network cannot be solved (see above).\n", h);
  }
  if (!kept_usable) return;
  flows_of_hour(Binv, h, true);
  last_ok = true;
}
