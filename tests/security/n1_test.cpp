// N-1 screening on tiny inline networks, against re-solving the load flow without each branch:
// every outage, every branch, hour by hour; islanding outages; parallel circuits; networks of
// several islands, each on its own swing bus; what-if and "Undo".
//
// Injections stay small (flows under 16 MW), so the float the load flow stores is exact to 5e-7 MW
// and the comparison can ask for 1e-6 MW.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/islands.h"
#include "model/profile.h"
#include "meshed_day.h"
#include "resolve.h"
#include "security/n1.h"
#include "tests/support/network.h"

using namespace support;

namespace {

constexpr double kTolerance = 1e-6;  // MW

struct Tiny_Case {
  const char* name;
  int buses;
  std::vector<std::vector<double>> branches;  // tap, z, x[, phase shift in degrees]
  std::vector<std::vector<double>> hours;     // per hour, per bus: generation minus load (MW)
  std::vector<int> swing = {};                // swing buses (type 3), each other island's reference
};

void PrintTo(const Tiny_Case& c, std::ostream* os) { *os << c.name; }

// Hour 0 solved, then screened from factors built anew.
void screen_hour_zero() {
  run_hour(0);
  n1_forget();
  n1_update();
}

void build(const Tiny_Case& c) {
  new_network(c.buses);
  for (int b : c.swing) bus[b - 1].type = 3;
  for (const auto& b : c.branches) {
    const int k = add_branch((int)b[0], (int)b[1], (float)b[2], 10.0f);
    if (b.size() > 3) branch[k].phase_angle = (float)b[3];
  }
  for (size_t h = 0; h < c.hours.size(); ++h)
    for (int i = 0; i < c.buses; ++i) {
      double p = c.hours[h][i];
      set_hour(i + 1, (int)h, p > 0 ? (float)p : 0.0f, p < 0 ? (float)-p : 0.0f);
    }
  for (size_t h = 0; h < c.hours.size(); ++h) run_hour((int)h);
  n1_forget();
}

const Tiny_Case cases[] = {
    {"Ring", 4, {{1, 2, 0.1}, {2, 3, 0.2}, {3, 4, 0.1}, {4, 1, 0.3}}, {{6, -2, -3, -1}, {-1, 4, -5, 2}}},
    {"MeshReversedEnds",
     5,
     {{2, 1, 0.05}, {1, 3, 0.1}, {3, 2, 0.07}, {4, 2, 0.2}, {3, 4, 0.12}, {5, 4, 0.09}, {5, 1, 0.3}},
     {{3, 2.5, -4, -1, -0.5}, {-6, 1, 2, 3, -0.5}, {0, 0, 0, 0, 0}}},
    {"SlackInTheMiddleUnbalanced",
     6,
     {{1, 2, 0.1}, {1, 3, 0.1}, {2, 3, 0.2}, {1, 4, 0.15}, {4, 5, 0.1}, {5, 6, 0.1}, {6, 1, 0.25}, {2, 5, 0.4}},
     {{-1, 2, -3, 4, -5, 1.5}}},  // generation and load differ: bus 1 takes the difference
    {"NegativeReactanceInALoop",
     4,
     {{1, 2, 0.2}, {2, 3, -0.05}, {3, 4, 0.1}, {4, 1, 0.2}, {1, 3, 0.3}},
     {{5, -2, -2, -1}}},
    // Phase shifters: their injections leave with them when they go out.
    {"PhaseShiftersInAMesh",
     5,
     {{1, 2, 0.1, 0.5}, {2, 3, 0.2}, {3, 1, 0.15}, {3, 4, 0.1, -0.4}, {4, 5, 0.1}, {5, 3, 0.2}, {1, 5, 0.3}},
     {{4, -1, -2, 1, -2}, {-3, 2, 1, -1, 1}}},
    // Islands joined by nothing (a DC link, say): bus 1's ring, a mesh on swing bus 7 with a phase
    // shifter and a radial bus 9, a pair of parallel circuits on swing bus 11; each unbalanced.
    {"ThreeIslandsEachOnItsSwingBus",
     11,
     {{1, 2, 0.1}, {2, 3, 0.2}, {3, 4, 0.1}, {4, 1, 0.3}, {5, 6, 0.05}, {6, 7, 0.1, 0.3}, {7, 8, 0.08},
      {8, 5, 0.12}, {6, 8, 0.3}, {8, 9, 0.1}, {10, 11, 0.1}, {11, 10, 0.2}},
     {{6, -2, -3, 1, 2, -1, 0, 3, -2.5, 4, 0}, {-1, 4, -5, 0, -3, 2, 0, 1, -1, -2, 0}},
     {7, 11}},
    {"SecondSwingInAnIslandIsAPlainBus",
     6,
     {{1, 2, 0.1}, {2, 3, 0.2}, {3, 1, 0.15}, {4, 5, 0.1}, {5, 6, 0.1}, {6, 4, 0.2}},
     {{2, -1, -3, 3, -1, 0}},
     {3, 6, 4}},  // 3 is in bus 1's island; 4 is the first of its island, 6 a plain bus there
};

class EveryOutage : public ::testing::TestWithParam<Tiny_Case> {};

TEST_P(EveryOutage, MatchesResolvingWithoutTheBranch) {
  const Tiny_Case& c = GetParam();
  build(c);
  for (int h = 0; h < (int)c.hours.size(); ++h) {
    std::vector<std::vector<double>> after = n1_flows(h);
    for (int k = 0; k < branch_num; ++k) {
      std::vector<double> resolved = resolve_without(k, h);
      ASSERT_EQ(after[k].empty(), resolved.empty()) << "hour " << h << ", outage " << k;
      for (size_t l = 0; l < resolved.size(); ++l)
        EXPECT_NEAR(after[k][l], resolved[l], kTolerance) << "hour " << h << ", outage " << k << ", branch " << l;
    }
  }
}

// The worst case is the largest flow re-solving without any other branch of its own island
// gives, where it is above the base flow, and names that outage; where no outage raises the flow
// (every hour without injections, say), the base flow stands and no outage is named.
TEST_P(EveryOutage, WorstCaseIsTheLargestResolvedFlowAndNamesItsOutage) {
  const Tiny_Case& c = GetParam();
  build(c);
  n1_update();
  std::vector<N1_Hourly> screened(n1_dsp.begin(), n1_dsp.begin() + branch_num);
  std::vector<int> tap(branch_num), z(branch_num);
  for (int k = 0; k < branch_num; ++k) {
    tap[k] = branch[k].tap_bus - 1;
    z[k] = branch[k].z_bus - 1;
  }
  const std::vector<int> island = island_numbers(bus_num, tap, z);
  for (int h = 0; h < (int)c.hours.size(); ++h) {
    std::vector<std::vector<double>> resolved(branch_num);
    for (int k = 0; k < branch_num; ++k) resolved[k] = resolve_without(k, h);
    for (int l = 0; l < branch_num; ++l) {
      const double base = std::fabs(branch_dsp[l].flow_signed[h]);
      double worst = base;
      for (int k = 0; k < branch_num; ++k)
        if (k != l && !resolved[k].empty() && island[tap[k]] == island[tap[l]])
          worst = std::max(worst, std::fabs(resolved[k][l]));
      const int named = screened[l].worst_outage[h];
      std::string where = "hour " + std::to_string(h) + ", branch " + std::to_string(l);
      ASSERT_NE(named, l) << where;
      if (named >= 0) {
        EXPECT_EQ(island[tap[named]], island[tap[l]]) << where << ", named outage " << named;
      }
      EXPECT_NEAR(screened[l].worst_flow[h], worst, 1e-5) << where;
      if (named < 0)
        EXPECT_NEAR(worst, base, 1e-5) << where;
      else
        EXPECT_NEAR(std::fabs(resolved[named][l]), worst, 1e-5) << where << ", named outage " << named;
      EXPECT_FLOAT_EQ(screened[l].worst_percent[h], screened[l].worst_flow[h] / 10.0f * 100) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TinyNetworks, EveryOutage, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Tiny_Case>& i) { return std::string(i.param.name); });

// Two triangles joined by the bridge 3-4, and bus 7 hanging off bus 6 by a radial branch.
void bridge_and_radial() {
  new_network(7);
  add_branch(1, 2, 0.1, 10);
  add_branch(2, 3, 0.1, 10);
  add_branch(3, 1, 0.1, 10);
  add_branch(3, 4, 0.2, 10);  // bridge: 3
  add_branch(4, 5, 0.1, 10);
  add_branch(5, 6, 0.1, 10);
  add_branch(6, 4, 0.1, 10);
  add_branch(6, 7, 0.1, 10);  // radial: 7
  set_hour(1, 0, 9, 0);
  set_hour(5, 0, 0, 3);
  set_hour(7, 0, 0, 4);
  screen_hour_zero();
}

TEST(Islanding, BridgeAndRadialBranchAreListedAndNeverScreened) {
  bridge_and_radial();
  ASSERT_TRUE(n1_available());
  for (int k = 0; k < branch_num; ++k) {
    EXPECT_EQ(n1_islanding[k], k == 3 || k == 7) << "branch " << k;
    double mw = 12345;
    EXPECT_EQ(n1_flow_after_outage(0, k, 0, &mw), !(k == 3 || k == 7)) << "branch " << k;
  }
  for (int l = 0; l < branch_num; ++l) {
    EXPECT_TRUE(std::isfinite(n1_dsp[l].worst_flow[0])) << l;
    EXPECT_TRUE(std::isfinite(n1_dsp[l].worst_percent[0])) << l;
    EXPECT_NE(n1_dsp[l].worst_outage[0], 3) << l;
    EXPECT_NE(n1_dsp[l].worst_outage[0], 7) << l;
  }
  // The radial branch feeds bus 7's 4 MW whichever other branch goes out.
  EXPECT_NEAR(n1_dsp[7].worst_flow[0], 4.0, 1e-6);
  // The load flow itself refuses both networks.
  EXPECT_TRUE(resolve_without(3, 0).empty());
  EXPECT_TRUE(resolve_without(7, 0).empty());
}

// No outage is named where none changes the flow: a radial branch feeding its bus's load
// whatever else goes out, and every branch at an hour without injections ("out 0" before).
TEST(NoOutage, NamedWhereNoOutageRaisesTheFlow) {
  bridge_and_radial();
  EXPECT_EQ(n1_dsp[7].worst_outage[0], -1);
  EXPECT_FLOAT_EQ(n1_dsp[7].worst_flow[0], branch_dsp[7].flow[0]);
  EXPECT_GE(n1_dsp[0].worst_outage[0], 0);  // the triangle's branches do change
  set_hour(1, 1, 0, 0);  // hour 1: nothing generated, nothing taken
  run_hour(1);
  n1_update();
  for (int l = 0; l < branch_num; ++l) {
    EXPECT_EQ(n1_dsp[l].worst_outage[1], -1) << l;
    EXPECT_EQ(n1_dsp[l].worst_flow[1], 0.0f) << l;
  }
}

TEST(Islanding, OnlyBranchHasNoOutagePartner) {
  new_network(2);
  add_branch(1, 2, 0.1, 20);
  set_hour(1, 0, 5, 0);
  set_hour(2, 0, 0, 5);
  screen_hour_zero();
  EXPECT_TRUE(n1_islanding[0]);
  EXPECT_EQ(n1_dsp[0].worst_outage[0], -1);
  EXPECT_FLOAT_EQ(n1_dsp[0].worst_flow[0], 5.0f);  // the base case stands
  EXPECT_FLOAT_EQ(n1_dsp[0].worst_percent[0], branch_dsp[0].percent[0]);
}

TEST(Parallel, OutageOfOneCircuitMovesItsFlowOntoTheOther) {
  new_network(3);
  add_branch(1, 2, 0.1, 10);
  add_branch(1, 2, 0.2, 10);  // parallel circuit
  add_branch(2, 3, 0.1, 10);
  set_hour(1, 0, 9, 0);
  set_hour(2, 0, 0, 3);
  set_hour(3, 0, 0, 6);
  screen_hour_zero();
  // Both circuits share the 9 MW by their susceptances: 6 and 3.
  EXPECT_NEAR(branch_dsp[0].flow_signed[0], 6.0, 1e-5);
  EXPECT_NEAR(branch_dsp[1].flow_signed[0], 3.0, 1e-5);
  EXPECT_FALSE(n1_islanding[0]);
  EXPECT_FALSE(n1_islanding[1]);
  EXPECT_TRUE(n1_islanding[2]);
  double mw = 0;
  ASSERT_TRUE(n1_flow_after_outage(0, 0, 1, &mw));
  EXPECT_NEAR(mw, 9.0, 1e-9);
  ASSERT_TRUE(n1_flow_after_outage(0, 1, 0, &mw));
  EXPECT_NEAR(mw, 9.0, 1e-9);
  EXPECT_EQ(n1_dsp[0].worst_outage[0], 1);
  EXPECT_EQ(n1_dsp[1].worst_outage[0], 0);
  EXPECT_NEAR(n1_dsp[1].worst_percent[0], 90.0, 1e-4);
  std::vector<double> resolved = resolve_without(0, 0);
  ASSERT_FALSE(resolved.empty());
  EXPECT_NEAR(resolved[1], 9.0, 1e-6);
}

TEST(WhatIf, SimulateThenN1FollowsTheHourAndUndoTheDay) {
  meshed_day();
  std::vector<N1_Hourly> before(n1_dsp.begin(), n1_dsp.begin() + branch_num);
  const int h = 12;
  bus_dsp[2].gen[h] = 6;  // bus 3 now generates at noon
  run_hour(h);
  std::vector<std::vector<double>> after = n1_flows(h);
  for (int k = 0; k < branch_num; ++k) {
    std::vector<double> resolved = resolve_without(k, h);
    ASSERT_EQ(after[k].empty(), resolved.empty()) << k;
    for (size_t l = 0; l < resolved.size(); ++l) EXPECT_NEAR(after[k][l], resolved[l], kTolerance) << k << " " << l;
  }
  n1_update();
  bool noon_changed = false;
  for (int l = 0; l < branch_num; ++l) {
    for (int o = 0; o < HOURS; ++o) {
      if (o == h) continue;
      EXPECT_EQ(n1_dsp[l].worst_flow[o], before[l].worst_flow[o]) << "hour " << o << " branch " << l;
    }
    if (n1_dsp[l].worst_flow[h] != before[l].worst_flow[h]) noon_changed = true;
  }
  EXPECT_TRUE(noon_changed);

  start_data();  // "Undo"
  n1_update();
  for (int l = 0; l < branch_num; ++l)
    for (int o = 0; o < HOURS; ++o) {
      EXPECT_EQ(n1_dsp[l].worst_flow[o], before[l].worst_flow[o]) << "hour " << o << " branch " << l;
      EXPECT_EQ(n1_dsp[l].worst_outage[o], before[l].worst_outage[o]) << "hour " << o << " branch " << l;
    }
}

TEST(WhatIf, MaximumOfTheHourFollowsTheWorstLoadings) {
  meshed_day();
  for (int h = 0; h < HOURS; ++h) {
    float highest = 0;
    for (int l = 0; l < branch_num; ++l) highest = std::max(highest, n1_dsp[l].worst_percent[h]);
    EXPECT_EQ(n1_max_perc[h], highest) << h;
  }
}

TEST(Unavailable, WithoutAKeptFactorTheBaseCaseStands) {
  meshed_day();
  loadflow_keep_factor = false;
  start_data();
  loadflow_keep_factor = true;
  n1_update();
  EXPECT_FALSE(n1_available());
  for (int l = 0; l < branch_num; ++l) {
    EXPECT_EQ(n1_dsp[l].worst_flow[7], branch_dsp[l].flow[7]);
    EXPECT_EQ(n1_dsp[l].worst_outage[7], -1);
  }
}

}  // namespace
