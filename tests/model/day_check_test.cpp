// The computed day's overflow check: the first hour with a value that is not finite, and which.
#include <gtest/gtest.h>

#include <cmath>

#include "model/day_check.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "tests/support/network.h"

using namespace support;

namespace {

void all_hours() {
  for (int h = 0; h < HOURS; ++h) run_hour(h);
}

TEST(DayCheck, FiniteDayHasNothingToSay) {
  new_network(2);
  add_branch(1, 2, 0.1f);
  set_hour(2, 7, 0, 100);
  all_hours();
  EXPECT_EQ(day_overflow(), "");
}

// A capacity so small that 100 MW is beyond every float percentage, at hour 3 only.
TEST(DayCheck, LoadingBeyondFloatIsNamedWithItsHourAndBranchRegression) {
  new_network(3);
  add_branch(1, 2, 0.1f);
  add_branch(2, 3, 0.1f, 1e-40f);
  set_hour(3, 3, 0, 100);
  all_hours();
  ASSERT_TRUE(std::isfinite(branch_dsp[1].flow[3]));
  EXPECT_EQ(day_overflow(), "at hour 3 the loading of branch 1 (bus 2 to 3) is inf %: the values of the network "
                            "overflow");
}

TEST(DayCheck, DemandIsCheckedBeforeTheFlowsOfItsHour) {
  new_network(2);
  add_branch(1, 2, 0.1f);
  all_hours();
  demanda_L[5] = INFINITY;
  branch_dsp[0].flow[5] = NAN;
  EXPECT_EQ(day_overflow(), "at hour 5 the total demand is inf MW: the values of the network overflow");
  demanda_L[5] = 0;
  EXPECT_EQ(day_overflow(), "at hour 5 the flow of branch 0 (bus 1 to 2) is nan MW: the values of the network "
                            "overflow");
}

}  // namespace
