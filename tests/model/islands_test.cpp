// Networks of several islands: each solved on its own reference bus (bus 1 for its island, the
// first swing bus of every other), against a dense solve of each island written here; the islands
// and references found; an island without a swing bus refused, naming its buses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/islands.h"
#include "model/loadflow.h"
#include "model/network_check.h"
#include "model/state.h"
#include "tests/support/network.h"

using namespace support;

namespace {

struct Islands_Case {
  const char* name;
  int buses;
  std::vector<std::pair<int, int>> branches;  // 0-based ends
  std::vector<int> swing;                     // 0-based buses of type 3
  std::vector<int> references;
  std::vector<int> unreferenced;
};

const Islands_Case island_cases[] = {
    {"OneIslandBusOneOfAnyType", 3, {{0, 1}, {1, 2}}, {}, {0}, {}},
    {"SecondSwingInBusOnesIslandIsNoReference", 3, {{0, 1}, {1, 2}}, {2}, {0}, {}},
    {"EachIslandItsFirstSwingBus", 6, {{0, 1}, {2, 3}, {3, 4}, {4, 5}}, {5, 3}, {0, 3}, {}},
    {"IslandWithoutSwingFlagged", 6, {{0, 1}, {2, 3}, {4, 5}}, {4}, {0, 4}, {2, 3}},
    {"LoneSwingBusIsItsOwnIsland", 3, {{0, 1}}, {2}, {0, 2}, {}},
    {"BranchEndOutsideJoinsNothing", 3, {{0, 1}, {1, 7}, {-1, 2}}, {}, {0}, {2}},
};

void PrintTo(const Islands_Case& c, std::ostream* os) { *os << c.name; }

class Islands : public ::testing::TestWithParam<Islands_Case> {};

TEST_P(Islands, ReferencesAndUnreferencedBuses) {
  const Islands_Case& c = GetParam();
  std::vector<int> tap, z;
  for (const auto& b : c.branches) {
    tap.push_back(b.first);
    z.push_back(b.second);
  }
  std::vector<char> swing(c.buses, 0);
  for (int s : c.swing) swing[s] = 1;
  Island_References r = find_island_references(c.buses, tap, z, swing);
  EXPECT_EQ(r.references, c.references);
  std::vector<int> flagged;
  for (int i = 0; i < c.buses; ++i)
    if (r.unreferenced[i]) flagged.push_back(i);
  EXPECT_EQ(flagged, c.unreferenced);
  EXPECT_EQ(r.island[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Islands, ::testing::ValuesIn(island_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Signed flows of hour h solved densely, island by island: each island's B less its reference's row
// and column, by Gaussian elimination with partial pivoting. refs: one 0-based bus per island.
std::vector<double> dense_flows(int h, const std::vector<int>& refs) {
  const int n = bus_num, m = branch_num;
  std::vector<double> theta(n, 0.0);
  std::vector<int> tap(m), z(m);
  for (int k = 0; k < m; ++k) {
    tap[k] = branch[k].tap_bus - 1;
    z[k] = branch[k].z_bus - 1;
  }
  const std::vector<int> island = island_numbers(n, tap, z);
  for (int ref : refs) {
    std::vector<int> at;  // the island's buses but its reference
    for (int i = 0; i < n; ++i)
      if (island[i] == island[ref] && i != ref) at.push_back(i);
    const size_t s = at.size();
    std::vector<int> pos(n, -1);
    for (size_t j = 0; j < s; ++j) pos[at[j]] = static_cast<int>(j);
    std::vector<std::vector<double>> a(s, std::vector<double>(s + 1, 0.0));
    for (int k = 0; k < m; ++k) {
      const double b = 1.0 / branch[k].x;
      const int p = pos[tap[k]], q = pos[z[k]];
      if (p >= 0) a[p][p] += b;
      if (q >= 0) a[q][q] += b;
      if (p >= 0 && q >= 0) {
        a[p][q] -= b;
        a[q][p] -= b;
      }
      const double shift = phase_shift_mw(k);
      if (p >= 0) a[p][s] += shift;
      if (q >= 0) a[q][s] -= shift;
    }
    for (size_t j = 0; j < s; ++j) a[j][s] += (double)bus_dsp[at[j]].gen[h] - (double)bus_dsp[at[j]].load[h];
    for (size_t c = 0; c < s; ++c) {
      size_t pivot = c;
      for (size_t r = c + 1; r < s; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
      std::swap(a[c], a[pivot]);
      for (size_t r = 0; r < s; ++r) {
        if (r == c) continue;
        const double f = a[r][c] / a[c][c];
        for (size_t j = c; j <= s; ++j) a[r][j] -= f * a[c][j];
      }
    }
    for (size_t j = 0; j < s; ++j) theta[at[j]] = a[j][s] / a[j][j];
  }
  std::vector<double> flows(m);
  for (int k = 0; k < m; ++k) flows[k] = (theta[tap[k]] - theta[z[k]]) / branch[k].x - phase_shift_mw(k);
  return flows;
}

// Three islands: bus 1's (1-2-3 ring, bus 3 a second swing bus, kept as a plain bus), one of
// 4-5-6-7 with its swing bus 6 and a phase shifter, one of 8-9 with swing bus 9; generation and
// load unbalanced in each, so each reference takes its own island's difference.
void three_islands() {
  new_network(9);
  add_branch(1, 2, 0.1f);
  add_branch(2, 3, 0.2f);
  add_branch(3, 1, 0.25f);
  add_branch(4, 5, 0.05f);
  add_branch(5, 6, 0.1f);
  add_branch(6, 7, 0.08f);
  add_branch(7, 4, 0.12f);
  add_branch(5, 7, 0.3f);
  add_branch(8, 9, 0.1f);
  branch[4].phase_angle = 3.0f;  // 5-6
  add_branch(9, 8, 0.2f);        // a parallel circuit
  bus[2].type = 3;
  bus[5].type = 3;
  bus[8].type = 3;
  const float net[9] = {0, 12, -30, 40, -15, 0, -20, 25, -5};  // generation minus load, MW
  for (int h = 0; h < 2; ++h)
    for (int i = 0; i < 9; ++i) {
      const float p = net[i] * (h + 1);
      set_hour(i + 1, h, p > 0 ? p : 0, p < 0 ? -p : 0);
    }
}

TEST(IslandsLoadFlow, EachIslandOnItsOwnReferenceAsADenseSolve) {
  three_islands();
  for (int h = 0; h < 2; ++h) {
    run_hour(h);
    ASSERT_TRUE(loadflow_last_ok()) << "hour " << h;
    EXPECT_EQ(loadflow_references(), (std::vector<int>{0, 5, 8}));
    const std::vector<double> want = dense_flows(h, {0, 5, 8});
    for (int k = 0; k < branch_num; ++k)
      EXPECT_NEAR(branch_dsp[k].flow_signed[h], want[k], 1e-4 * (1 + std::fabs(want[k]))) << "hour " << h << ", branch " << k;
    // Angles: each reference at 0.
    for (int ref : {0, 5, 8}) EXPECT_EQ(loadflow_angles(h)[ref], 0.0) << ref;
  }
  // Bus 8's island, hand-solved: 25 MW from bus 8 to its swing bus 9 over 0.1 and 0.2 in parallel.
  EXPECT_NEAR(branch_dsp[8].flow_signed[0], 25 * 2.0 / 3, 1e-4);
  EXPECT_NEAR(branch_dsp[9].flow_signed[0], -25 * 1.0 / 3, 1e-4);
}

// Which bus is the reference changes the flows (it takes the island's difference): the kept factor
// follows the swing buses, and an island that loses its last one is refused, naming its buses.
TEST(IslandsLoadFlow, FollowsTheSwingBusesAndRefusesAnIslandWithout) {
  three_islands();
  run_hour(0);
  ASSERT_TRUE(loadflow_last_ok());
  bus[5].type = 0;
  bus[6].type = 3;  // bus 7 takes over from bus 6
  run_hour(0);
  ASSERT_TRUE(loadflow_last_ok());
  EXPECT_EQ(loadflow_references(), (std::vector<int>{0, 6, 8}));
  const std::vector<double> want = dense_flows(0, {0, 6, 8});
  for (int k = 0; k < branch_num; ++k) EXPECT_NEAR(branch_dsp[k].flow_signed[0], want[k], 1e-4) << "branch " << k;

  bus[6].type = 2;
  testing::internal::CaptureStderr();
  run_hour(0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(loadflow_last_ok());
  EXPECT_NE(said.find("4 of 9 buses have no path of branches to bus 1 and no swing bus (type 3) in their island: 4-7"),
            std::string::npos)
      << said;
  EXPECT_TRUE(loadflow_references().empty());
}

}  // namespace
