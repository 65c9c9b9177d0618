// DC load flow on tiny networks: flows, reference bus, parallel branches, statistics, refusals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/loadflow.h"
#include "model/state.h"
#include "tests/support/network.h"

using namespace support;

namespace {

struct TwoBusCase {
  const char* name;
  int gen_bus, load_bus;  // bus numbers
  int from, to;           // branch ends
};

void PrintTo(const TwoBusCase& c, std::ostream* os) { *os << c.name; }

class TwoBus : public ::testing::TestWithParam<TwoBusCase> {};

TEST_P(TwoBus, HundredMegawattsOverTenthOhmFlowHundredWhateverTheDirection) {
  const TwoBusCase& c = GetParam();
  new_network(2);
  add_branch(c.from, c.to, 0.1f, 200);
  set_hour(c.gen_bus, 0, 100, 0);
  set_hour(c.load_bus, 0, 0, 100);
  run_hour(0);
  ASSERT_TRUE(loadflow_last_ok());
  EXPECT_NEAR(branch_dsp[0].flow[0], 100.0f, 1e-4);
  EXPECT_NEAR(branch_dsp[0].percent[0], 50.0f, 1e-4);
  EXPECT_NEAR(carregamento_perc[0], 50.0f, 1e-4);
  EXPECT_NEAR(max_carregamento_perc[0], 50.0f, 1e-4);
  // The signed flow runs from tap_bus to z_bus: positive when the generator is at the tap end.
  EXPECT_EQ(branch_dsp[0].flow_signed[0], c.gen_bus == c.from ? branch_dsp[0].flow[0] : -branch_dsp[0].flow[0]);
}

INSTANTIATE_TEST_SUITE_P(Directions, TwoBus,
                         ::testing::Values(TwoBusCase{"GenAtReference", 1, 2, 1, 2},
                                           TwoBusCase{"GenAtReferenceBranchReversed", 1, 2, 2, 1},
                                           TwoBusCase{"LoadAtReference", 2, 1, 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadFlow, ImbalanceIsAbsorbedAtBusOne) {
  new_network(3);  // 1 - 2 - 3
  add_branch(1, 2, 0.1f);
  add_branch(2, 3, 0.05f);
  set_hour(2, 0, 50, 0);
  set_hour(3, 0, 0, 80);  // 30 MW short: bus 1 supplies it
  run_hour(0);
  ASSERT_TRUE(loadflow_last_ok());
  EXPECT_NEAR(branch_dsp[0].flow[0], 30.0f, 1e-4);
  EXPECT_NEAR(branch_dsp[1].flow[0], 80.0f, 1e-4);
}

// Parallel branches share the transfer in proportion to 1/x and together carry all of it.
struct ParallelCase {
  const char* name;
  std::vector<std::array<float, 3>> branches;  // from, to, x
  std::vector<float> flows;
};

void PrintTo(const ParallelCase& c, std::ostream* os) { *os << c.name; }

class Parallel : public ::testing::TestWithParam<ParallelCase> {};

TEST_P(Parallel, BranchesAddTheirSusceptancesAndConservePowerRegression) {
  const ParallelCase& c = GetParam();
  new_network(2);
  for (const auto& b : c.branches) add_branch(static_cast<int>(b[0]), static_cast<int>(b[1]), b[2]);
  set_hour(2, 0, 0, 100);
  run_hour(0);
  ASSERT_TRUE(loadflow_last_ok());
  float total = 0;
  for (size_t k = 0; k < c.flows.size(); ++k) {
    EXPECT_NEAR(branch_dsp[k].flow[0], c.flows[k], 1e-3) << "branch " << k;
    total += branch_dsp[k].flow[0];
  }
  EXPECT_NEAR(total, 100.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Circuits, Parallel,
    ::testing::Values(ParallelCase{"PointTwoThenPointOne", {{1, 2, 0.2f}, {1, 2, 0.1f}}, {100.0f / 3, 200.0f / 3}},
                      ParallelCase{"PointOneThenPointTwo", {{1, 2, 0.1f}, {1, 2, 0.2f}}, {200.0f / 3, 100.0f / 3}},
                      ParallelCase{"SecondOneReversed", {{1, 2, 0.2f}, {2, 1, 0.1f}}, {100.0f / 3, 200.0f / 3}},
                      ParallelCase{"ThreeEqualCircuits", {{1, 2, 0.3f}, {2, 1, 0.3f}, {1, 2, 0.3f}}, {100.0f / 3,
                                   100.0f / 3, 100.0f / 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// A double circuit inside a loop: the pair acts as one branch of half the reactance.
TEST(LoadFlow, DoubleCircuitInALoopActsAsHalfItsReactance) {
  new_network(3);  // 1 =(0.2 | 0.2)= 2 - 3 - 1
  add_branch(1, 2, 0.2f);
  add_branch(1, 2, 0.2f);
  add_branch(2, 3, 0.1f);
  add_branch(3, 1, 0.1f);
  set_hour(2, 0, 0, 90);
  run_hour(0);
  ASSERT_TRUE(loadflow_last_ok());
  // 90 MW from bus 1 to bus 2: 0.1 directly (the pair), 0.2 round by bus 3, so 60 and 30.
  EXPECT_NEAR(branch_dsp[0].flow[0], 30.0f, 1e-3);
  EXPECT_NEAR(branch_dsp[1].flow[0], 30.0f, 1e-3);
  EXPECT_NEAR(branch_dsp[2].flow[0], 30.0f, 1e-3);
  EXPECT_NEAR(branch_dsp[3].flow[0], 30.0f, 1e-3);
}

TEST(LoadFlow, ZeroCapacityGivesZeroPercentAndStillCountsInTheMean) {
  new_network(3);
  add_branch(1, 2, 0.1f, 0);    // carries 100 MW, no rating
  add_branch(2, 3, 0.1f, 200);  // carries 60 MW: 30 %
  set_hour(2, 0, 0, 40);
  set_hour(3, 0, 0, 60);
  run_hour(0);
  ASSERT_NEAR(branch_dsp[0].flow[0], 100.0f, 1e-4);
  EXPECT_EQ(branch_dsp[0].percent[0], 0.0f);
  EXPECT_NEAR(branch_dsp[1].percent[0], 30.0f, 1e-4);
  EXPECT_NEAR(carregamento_perc[0], 15.0f, 1e-4);
  EXPECT_NEAR(max_carregamento_perc[0], 30.0f, 1e-4);
}

TEST(LoadFlow, NoInjectionGivesZeroFlowsAndZeroMaximum) {
  new_network(3);
  add_branch(1, 2, 0.1f);
  add_branch(2, 3, 0.2f);
  add_branch(3, 1, 0.3f);
  max_carregamento_perc[4] = 55;  // stale value of an earlier run
  carregamento_perc[4] = 33;
  run_hour(4);
  ASSERT_TRUE(loadflow_last_ok());
  for (int k = 0; k < 3; ++k) EXPECT_EQ(branch_dsp[k].flow[4], 0.0f);
  EXPECT_EQ(max_carregamento_perc[4], 0.0f);
  EXPECT_EQ(carregamento_perc[4], 0.0f);
}

TEST(LoadFlow, RunningHourFiveTouchesNoOtherHour) {
  new_network(3);
  add_branch(1, 2, 0.1f);
  add_branch(2, 3, 0.1f);
  for (int h = 0; h < HOURS; ++h) {
    set_hour(3, h, 0, 10.0f + h);
    for (int k = 0; k < 2; ++k) {
      branch_dsp[k].flow[h] = -1.0f - h;
      branch_dsp[k].percent[h] = -2.0f - h;
    }
    carregamento_perc[h] = -3.0f - h;
    max_carregamento_perc[h] = -4.0f - h;
  }
  run_hour(5);
  for (int h = 0; h < HOURS; ++h) {
    SCOPED_TRACE(h);
    if (h == 5) {
      EXPECT_NEAR(branch_dsp[1].flow[h], 15.0f, 1e-4);
      continue;
    }
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(branch_dsp[k].flow[h], -1.0f - h);
      EXPECT_EQ(branch_dsp[k].percent[h], -2.0f - h);
    }
    EXPECT_EQ(carregamento_perc[h], -3.0f - h);
    EXPECT_EQ(max_carregamento_perc[h], -4.0f - h);
  }
}

// A negative (series-compensating) reactance must not turn a flow magnitude negative.
TEST(LoadFlow, NegativeReactanceGivesNoNegativeFlowRegression) {
  new_network(3);
  add_branch(1, 2, 0.3f);
  add_branch(2, 3, -0.1f);
  set_hour(3, 0, 0, 50);
  run_hour(0);
  ASSERT_TRUE(loadflow_last_ok());
  EXPECT_NEAR(branch_dsp[1].flow[0], 50.0f, 1e-3);
  EXPECT_NEAR(branch_dsp[1].percent[0], 50.0f, 1e-3);
  // The power still goes from bus 2 to bus 3 although the angle rises along the branch.
  EXPECT_NEAR(branch_dsp[1].flow_signed[0], 50.0f, 1e-3);
}

// ---- refusals: the load flow leaves every result alone and never lets the matrix library exit ----

struct RefusalCase {
  const char* name;
  void (*spoil)();
  int hour = 0;  // the hour asked for
};

void island() { size_network(4, branch_num); }  // bus 4 joins no branch
void end_beyond_table() { branch[1].z_bus = 9; }
void end_zero() { branch[0].tap_bus = 0; }
void zero_reactance() { branch[1].x = 0; }
void nan_reactance() { branch[1].x = std::nanf(""); }
void infinite_reactance() { branch[0].x = INFINITY; }
void no_buses() { bus_num = 0; }
void too_many_buses() { bus_num = static_cast<int>(bus.size()) + 1; }        // counts the tables do not hold
void too_many_branches() { branch_num = static_cast<int>(branch.size()) + 1; }
void sound() {}
// 1/x of 2, 2, -1 around a loop: the loop's susceptances cancel and B is exactly singular.
void cancelling_loop() {
  branch[0].x = 0.5f;
  branch[1].x = 0.5f;
  add_branch(3, 1, -1.0f);
}
// A parallel branch of the opposite reactance cancels the only path to bus 3.
void cancelling_parallel_pair() { add_branch(3, 2, -0.1f); }

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, LeavesResultsAndReturns) {
  // The sentinel status proves simulator() returned (a matrix library that ends the process on
  // a singular matrix would not), and the message says why.
  EXPECT_EXIT(
      {
        new_network(3);
        add_branch(1, 2, 0.1f);
        add_branch(2, 3, 0.1f);
        set_hour(3, 0, 0, 10);
        branch_dsp[0].flow[0] = 7.0f;
        carregamento_perc[0] = 8.0f;
        GetParam().spoil();
        simulator(GetParam().hour);
        bool untouched = branch_dsp[0].flow[0] == 7.0f && carregamento_perc[0] == 8.0f;
        std::exit(!loadflow_last_ok() && untouched ? 42 : 1);
      },
      ::testing::ExitedWithCode(42), "Load flow not run|singular");
}

INSTANTIATE_TEST_SUITE_P(Networks, Refusal,
                         ::testing::Values(RefusalCase{"Island", island},
                                           RefusalCase{"EndBeyondTable", end_beyond_table},
                                           RefusalCase{"EndZero", end_zero},
                                           RefusalCase{"ZeroReactance", zero_reactance},
                                           RefusalCase{"NanReactance", nan_reactance},
                                           RefusalCase{"InfiniteReactance", infinite_reactance},
                                           RefusalCase{"NoBuses", no_buses},
                                           RefusalCase{"TooManyBuses", too_many_buses},
                                           RefusalCase{"TooManyBranches", too_many_branches},
                                           RefusalCase{"HourBeforeDay", sound, -1},
                                           RefusalCase{"HourAfterDay", sound, HOURS},
                                           RefusalCase{"CancellingLoop", cancelling_loop},
                                           RefusalCase{"CancellingParallelPair", cancelling_parallel_pair}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
