// The day's stress ranking and critical hour on a small network with known loadings.
#include <gtest/gtest.h>

#include "security/n1.h"
#include "security/stress.h"
#include "tests/support/network.h"

using namespace support;

namespace {

// Three paths from bus 1 to bus 2: direct (x 0.1, half the flow), through bus 3 and through bus 4
// (x 0.2 each, a quarter each); the first branch through bus 3 has a small rating. Hour 20 is
// the peak.
void three_paths() {
  new_network(4);
  add_branch(1, 2, 0.1, 100);
  add_branch(1, 3, 0.1, 40);
  add_branch(3, 2, 0.1, 400);
  add_branch(1, 4, 0.1, 400);
  add_branch(4, 2, 0.1, 400);
  for (int h = 0; h < HOURS; ++h) {
    float load = h == 20 ? 120.0f : 40.0f;
    set_hour(1, h, load, 0);
    set_hour(2, h, 0, load);
    run_hour(h);
  }
  n1_forget();
}

TEST(Stress, RanksByN1PeakAndNamesPeakHourAndOutage) {
  three_paths();
  std::vector<Stress_Row> rows = stress_ranking();
  ASSERT_EQ(rows.size(), 5u);
  // Hour 20: base 60, 30, 30 MW. Without the direct branch the others take 60 each: 150 % of 40 MW.
  EXPECT_EQ(rows[0].branch, 1);
  EXPECT_NEAR(rows[0].peak_pct, 75.0, 1e-3);
  EXPECT_EQ(rows[0].peak_hour, 20);
  EXPECT_EQ(rows[0].hours_over, 1);
  EXPECT_NEAR(rows[0].n1_peak_pct, 150.0, 1e-3);
  EXPECT_EQ(rows[0].n1_peak_hour, 20);
  EXPECT_EQ(rows[0].n1_worst_outage, 0);
  // The direct branch: without one of the other paths it takes 80 MW of 120 (80 %); of the four
  // outages that do so (equal up to rounding) one is named.
  EXPECT_EQ(rows[1].branch, 0);
  EXPECT_NEAR(rows[1].n1_peak_pct, 80.0, 1e-3);
  EXPECT_GE(rows[1].n1_worst_outage, 1);
  EXPECT_LE(rows[1].n1_worst_outage, 4);
  // The three large branches tie at 15 % (60 MW of 400): by index.
  for (int r = 2; r < 5; ++r) {
    EXPECT_EQ(rows[r].branch, r);
    EXPECT_NEAR(rows[r].n1_peak_pct, 15.0, 1e-3);
    EXPECT_EQ(rows[r].hours_over, 0);
  }
}

// While a screening runs, hours not yet screened hold base values: a row reads the N-1 of the
// screened hours only, and says when there is none.
TEST(Stress, RowReadsTheN1OfScreenedHoursOnly) {
  three_paths();
  stress_ranking();  // every hour screened
  bool screened[HOURS] = {};
  Stress_Row none = stress_row(1, screened);
  EXPECT_EQ(none.n1_peak_hour, -1);
  EXPECT_EQ(none.n1_worst_outage, -1);
  EXPECT_EQ(none.n1_peak_pct, 0);
  EXPECT_EQ(none.peak_hour, 20) << "the base values need no screening";
  EXPECT_NEAR(none.peak_pct, 75.0, 1e-3);
  screened[3] = screened[7] = true;  // the peak hour 20 not among them
  Stress_Row some = stress_row(1, screened);
  EXPECT_EQ(some.n1_peak_hour, 3);  // hours 3 and 7 alike: the first
  EXPECT_NEAR(some.n1_peak_pct, 50.0, 1e-3);  // 20 MW of 40 after the direct branch's outage
  EXPECT_EQ(some.n1_worst_outage, 0);
  screened[20] = true;
  EXPECT_EQ(stress_row(1, screened).n1_peak_hour, 20);
}

TEST(Stress, CriticalHourIsTheHourOfTheHighestLoadingBaseOrN1) {
  three_paths();
  Critical_Hour c = critical_hour();
  EXPECT_EQ(c.hour, 20);
  EXPECT_NEAR(c.base_pct, 75.0, 1e-3);
  EXPECT_NEAR(c.n1_pct, 150.0, 1e-3);
}

TEST(Stress, NoBranchesNoCriticalHour) {
  new_network(1);
  EXPECT_TRUE(stress_ranking().empty());
  EXPECT_EQ(critical_hour().hour, -1);
}

}  // namespace
