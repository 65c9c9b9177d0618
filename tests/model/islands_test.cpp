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
#include "tests/support/dense_dc.h"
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

// Signed flows of hour h solved densely from the tables' values, island by island on refs (0-based).
std::vector<double> dense_flows(int h, const std::vector<int>& refs) {
  std::vector<double> injection;
  for (int i = 0; i < bus_num; ++i) injection.push_back((double)bus_dsp[i].gen[h] - (double)bus_dsp[i].load[h]);
  std::vector<Dense_Branch> branches;
  for (int k = 0; k < branch_num; ++k)
    branches.push_back({branch[k].tap_bus, branch[k].z_bus, branch[k].x, branch[k].phase_angle});
  std::vector<int> references;
  for (int r : refs) references.push_back(r + 1);
  return dense_dc_flows(injection, branches, references);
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
