// The DC model of real networks on tiny ones solved by hand: phase-shifting transformers as a pair
// of injections, negative (series-capacitor) reactances, both together.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/loadflow.h"
#include "model/state.h"
#include "tests/support/network.h"

using namespace support;

namespace {

constexpr double kDegreesPerRadian = 180.0 / M_PI;

struct Branch_Spec {
  int from, to;
  float x;
  double shift_degrees;
};

struct Hand_Case {
  const char* name;
  int buses;
  std::vector<Branch_Spec> branches;
  std::vector<double> injection;  // per bus, MW (generation minus load); bus 1 takes the rest
  std::vector<double> flow;       // per branch, signed MW, solved by hand
};

void PrintTo(const Hand_Case& c, std::ostream* os) { *os << c.name; }

// Shifts s = 100 MVA * phi / x. With phi = 0.02 rad on x = 0.1, s = 20 MW.
const Hand_Case cases[] = {
    // Two equal circuits to a 100 MW load; the shifter on the second pushes 20 MW back round the
    // loop: each carries (100 +- 20) / 2.
    {"PhaseShifterOnAParallelCircuit", 2, {{1, 2, 0.1f, 0}, {1, 2, 0.1f, 0.02 * kDegreesPerRadian}}, {0, -100}, {60, 40}},
    // The same shifter reversed (tap at bus 2) sends its 20 MW the other way.
    {"PhaseShifterReversed", 2, {{1, 2, 0.1f, 0}, {2, 1, 0.1f, 0.02 * kDegreesPerRadian}}, {0, -100}, {40, -60}},
    // A radial shifter cannot move anything: its flow is what the load takes.
    {"PhaseShifterOnARadialBranch", 3, {{1, 2, 0.1f, 0}, {2, 3, 0.05f, 5.0}}, {0, 0, -30}, {30, 30}},
    // A series capacitor: path 1-2-3 has 0.2 - 0.05 = 0.15 against 0.1 for 1-3, so 30 MW split
    // 12 / 18.
    {"SeriesCapacitorInALoop", 3, {{1, 2, 0.2f, 0}, {2, 3, -0.05f, 0}, {1, 3, 0.1f, 0}}, {0, 0, -30}, {12, 12, 18}},
    // Both: the loop 1-2-3-1 of 0.2 - 0.05 + 0.1 = 0.25 p.u.; a shift of 0.01 rad on 1-3 drives
    // 100 * 0.01 / 0.25 = 4 MW round it against 1-3, on top of the 12 / 18 split.
    {"ShifterAndCapacitorInOneLoop",
     3,
     {{1, 2, 0.2f, 0}, {2, 3, -0.05f, 0}, {1, 3, 0.1f, 0.01 * kDegreesPerRadian}},
     {0, 0, -30},
     {16, 16, 14}},
};

class Hand_Solved : public ::testing::TestWithParam<Hand_Case> {};

TEST_P(Hand_Solved, FlowsAreTheHandSolution) {
  const Hand_Case& c = GetParam();
  new_network(c.buses);
  for (const Branch_Spec& b : c.branches) {
    const int k = add_branch(b.from, b.to, b.x, 100);
    branch[k].phase_angle = static_cast<float>(b.shift_degrees);
  }
  for (int i = 0; i < c.buses; ++i)
    set_hour(i + 1, 0, c.injection[i] > 0 ? float(c.injection[i]) : 0.0f, c.injection[i] < 0 ? float(-c.injection[i]) : 0.0f);
  run_hour(0);
  ASSERT_TRUE(loadflow_last_ok());
  const double* f = loadflow_flows(0);
  ASSERT_NE(f, nullptr);
  for (size_t k = 0; k < c.flow.size(); ++k) {
    EXPECT_NEAR(f[k], c.flow[k], 1e-4) << "branch " << k;  // the angle passes through a float
    EXPECT_NEAR(branch_dsp[k].flow_signed[0], c.flow[k], 1e-4) << "branch " << k;
    EXPECT_NEAR(branch_dsp[k].flow[0], std::fabs(c.flow[k]), 1e-4) << "branch " << k;
  }
  // Every bus balances: what leaves it by its branches is what it injects (bus 1: the rest).
  for (int i = 1; i < c.buses; ++i) {
    double out = 0;
    for (size_t k = 0; k < c.flow.size(); ++k) {
      if (branch[k].tap_bus == i + 1) out += f[k];
      if (branch[k].z_bus == i + 1) out -= f[k];
    }
    EXPECT_NEAR(out, c.injection[i], 1e-9) << "bus " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Tiny, Hand_Solved, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Hand_Case>& i) { return std::string(i.param.name); });

TEST(Phase_Shift, MegawattsAreBaseTimesRadiansOverReactance) {
  new_network(2);
  const int k = add_branch(1, 2, 0.25f);
  branch[k].phase_angle = 3.0f;
  EXPECT_NEAR(phase_shift_mw(k), 100.0 * (3.0 / kDegreesPerRadian) / 0.25, 1e-9);
  branch[k].phase_angle = 0;
  EXPECT_EQ(phase_shift_mw(k), 0.0);
  branch[k].phase_angle = std::nanf("");
  EXPECT_EQ(phase_shift_mw(k), 0.0);
}

}  // namespace
