// An hour screened again after a what-if, from what the whole screening kept: the same results as
// screening it whole (after many random what-ifs in a row, on networks with parallel circuits,
// bridges, negative reactances and phase shifters), the same as re-solving without each branch,
// and far fewer solves than one per outage. Through the day's results: only the changed hour is
// screened again, and "Undo" gets the kept results back without screening.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "meshed_day.h"
#include "resolve.h"
#include "security/n1.h"
#include "security/n1_kept.h"
#include "security/n1_rescreen.h"
#include "security/n1_screen.h"
#include "tests/model/reference_case.h"
#include "tests/support/network.h"

using namespace support;

namespace {

std::vector<int> every_hour() {
  std::vector<int> hours;
  for (int h = 0; h < HOURS; ++h) hours.push_back(h);
  return hours;
}

// A ring of `buses` with chords, every fifth chord doubled by an identical circuit (outages that
// tie exactly), a bus hanging off bus 2 by a radial branch, and loads and generation per hour.
void mesh(int buses, bool negative_and_shifters) {
  new_network(buses + 1);
  for (int i = 1; i <= buses; ++i) add_branch(i, i % buses + 1, 0.05f + 0.01f * (i % 7), 80.0f);
  for (int i = 1, n = 0; i + 9 <= buses; i += 4, ++n) {
    const float x = 0.2f + 0.02f * (i % 5);
    add_branch(i, i + 9 - i % 3, x, 60.0f);
    if (n % 5 == 0) add_branch(i, i + 9 - i % 3, x, 60.0f);
  }
  add_branch(2, buses + 1, 0.1f, 30.0f);  // radial
  if (negative_and_shifters) {  // in the ring: a series capacitor and two phase shifters
    branch[buses / 2].x = -0.02f;
    branch[1].phase_angle = 3.0f;
    branch[buses / 3].phase_angle = -2.0f;
  }
  for (int h = 0; h < HOURS; ++h) {
    for (int i = 2; i <= buses; ++i) {
      const float p = static_cast<float>(((i * 7 + h * 3) % 11) - 5);
      set_hour(i, h, p > 0 ? 2 * p : 0.0f, p < 0 ? -p : 0.0f);
    }
    set_hour(buses + 1, h, 0, 4.0f + h % 3);
    run_hour(h);
  }
}

// The 118-bus reference network, its file loads at every hour scaled a little by the hour.
void case118() {
  load_reference("case118");
  for (int h = 0; h < HOURS; ++h) {
    const float f = 0.8f + 0.01f * h;
    for (int i = 0; i < bus_num; ++i) set_hour(i + 1, h, bus[i].gen_mw * f, bus[i].load_mw * f);
    run_hour(h);
  }
}

// The whole screening of every hour, keeping candidates.
N1_Screened whole_day(int threads) {
  N1_Inputs in;
  EXPECT_TRUE(n1_inputs(every_hour(), in));
  N1_Control control;
  control.threads = threads;
  control.keep = true;
  N1_Screened s;
  EXPECT_TRUE(n1_screen(in, s, control));
  EXPECT_TRUE(s.kept);
  return s;
}

// Hour h screened whole (the reference) and again from `kept`; they agree branch by branch: the
// same worst flow, and the same outage or one whose flow ties with it.
void expect_rescreen_equals_whole(const N1_Kept& kept, int h, int threads, N1_Rescreen_Count* count = nullptr) {
  N1_Inputs in;
  ASSERT_TRUE(n1_inputs({h}, in));
  N1_Control control;
  control.threads = threads;
  N1_Screened whole, again;
  ASSERT_TRUE(n1_screen(in, whole, control));
  ASSERT_TRUE(n1_rescreen(in, kept, h, again, control, count));
  ASSERT_EQ(again.islanding, whole.islanding);
  for (size_t l = 0; l < in.tap.size(); ++l) {
    SCOPED_TRACE(testing::Message() << "hour " << h << ", branch " << l);
    EXPECT_NEAR(again.worst_flow[l], whole.worst_flow[l], 1e-6 * std::fabs(whole.worst_flow[l]) + 1e-6);
    EXPECT_FLOAT_EQ(again.worst_percent[l], whole.worst_percent[l]);
    if (again.worst_outage[l] == whole.worst_outage[l]) continue;
    ASSERT_GE(again.worst_outage[l], 0);  // another outage only where two tie
    ASSERT_GE(whole.worst_outage[l], 0);
    double a = 0, b = 0;
    ASSERT_TRUE(n1_flow_after_outage(h, again.worst_outage[l], static_cast<int>(l), &a));
    ASSERT_TRUE(n1_flow_after_outage(h, whole.worst_outage[l], static_cast<int>(l), &b));
    EXPECT_NEAR(std::fabs(a), std::fabs(b), 1e-6 * std::fabs(b) + 1e-6);
  }
}

struct Network_Case {
  const char* name;
  void (*build)();
};

void PrintTo(const Network_Case& c, std::ostream* os) { *os << c.name; }

const Network_Case networks[] = {
    {"MeshWithTwinCircuitsAndARadialBranch", [] { mesh(150, false); }},
    {"NegativeReactanceAndPhaseShifters", [] { mesh(90, true); }},
    {"Case118", case118},
};

class Rescreen : public ::testing::TestWithParam<Network_Case> {
 protected:
  void SetUp() override {
    loadflow_keep_factor = true;
    n1_forget();
    GetParam().build();
    ASSERT_TRUE(loadflow_last_ok());
    n1_update();  // for n1_flow_after_outage
  }
};

TEST_P(Rescreen, EqualsTheWholeScreeningAfterRandomWhatIfsInARow) {
  for (int threads : {1, 2}) {
    const N1_Screened day = whole_day(threads);
    std::mt19937 random(threads);
    for (int i = 0; i < 12; ++i) {
      const int h = static_cast<int>(random() % HOURS);
      const int b = static_cast<int>(random() % bus_num);
      bus_dsp[b].gen[h] += static_cast<float>(static_cast<int>(random() % 81) - 40);  // -40..40 MW
      simulator(h);
      ASSERT_TRUE(loadflow_last_ok());
      n1_update();  // n1_flow_after_outage reads the hour's new flows
      expect_rescreen_equals_whole(*day.kept, h, threads);
    }
  }
}

TEST_P(Rescreen, UnchangedFlowsNeedNoSolveAndGiveTheKeptResults) {
  const N1_Screened day = whole_day(2);
  N1_Inputs in;
  ASSERT_TRUE(n1_inputs({7}, in));
  N1_Screened again;
  N1_Rescreen_Count count;
  ASSERT_TRUE(n1_rescreen(in, *day.kept, 7, again, N1_Control(), &count));
  EXPECT_EQ(count.columns, 0);
  EXPECT_EQ(count.rows, 0);
  for (int l = 0; l < branch_num; ++l) {
    const size_t at = static_cast<size_t>(l) * HOURS + 7;
    EXPECT_EQ(again.worst_flow[l], day.worst_flow[at]) << l;
    EXPECT_EQ(again.worst_outage[l], day.worst_outage[at]) << l;
  }
}

INSTANTIATE_TEST_SUITE_P(Networks, Rescreen, ::testing::ValuesIn(networks),
                         [](const ::testing::TestParamInfo<Network_Case>& i) { return std::string(i.param.name); });

// After a what-if, every branch's worst case is the largest flow re-solving without each other
// branch gives, or its base flow where none is larger, and the outage named gives it.
TEST(RescreenTiny, AgreesWithResolvingWithoutEachBranch) {
  loadflow_keep_factor = true;
  n1_forget();
  mesh(12, true);
  const N1_Screened day = whole_day(1);
  const int h = 9;
  bus_dsp[4].gen[h] += 7;
  bus_dsp[8].gen[h] -= 3;
  simulator(h);
  N1_Inputs in;
  ASSERT_TRUE(n1_inputs({h}, in));
  N1_Screened again;
  ASSERT_TRUE(n1_rescreen(in, *day.kept, h, again, N1_Control()));
  std::vector<std::vector<double>> resolved(branch_num);
  for (int k = 0; k < branch_num; ++k) resolved[k] = resolve_without(k, h);
  for (int l = 0; l < branch_num; ++l) {
    SCOPED_TRACE(testing::Message() << "branch " << l);
    const double base = std::fabs(branch_dsp[l].flow_signed[h]);
    double worst = base;
    for (int k = 0; k < branch_num; ++k)
      if (k != l && !resolved[k].empty()) worst = std::max(worst, std::fabs(resolved[k][l]));
    EXPECT_NEAR(again.worst_flow[l], worst, 1e-5);
    const int named = again.worst_outage[l];
    if (named < 0)
      EXPECT_NEAR(worst, base, 1e-5);
    else
      EXPECT_NEAR(std::fabs(resolved[named][l]), worst, 1e-5);
  }
}

// What makes it fast: a what-if of 20 MW on a 1,200-bus mesh is screened again with a small
// share of the solves the whole screening of the hour takes (one per outage).
TEST(RescreenTiny, AWhatIfNeedsFewSolves) {
  loadflow_keep_factor = true;
  n1_forget();
  mesh(1200, false);
  const N1_Screened day = whole_day(2);
  int outages = 0;
  for (char c : day.islanding) outages += !c;
  bus_dsp[600].gen[14] += 20;
  simulator(14);
  n1_update();
  N1_Rescreen_Count count;
  expect_rescreen_equals_whole(*day.kept, 14, 2, &count);
  EXPECT_LT(count.columns + count.rows, outages / 5) << count.columns << " columns, " << count.rows << " rows";
}

// ---- the day's results ----

TEST(DayAfterWhatIf, OnlyTheChangedHourIsScreenedAgainAndUndoNeedsNoScreening) {
  loadflow_keep_factor = true;
  meshed_day();
  const std::vector<N1_Hourly> before(n1_dsp.begin(), n1_dsp.end());
  bus_dsp[2].gen[12] = 6;
  simulator(12);
  std::vector<N1_Task> tasks = n1_plan();
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].in.hours, std::vector<int>{12});
  EXPECT_TRUE(tasks[0].kept) << "screened whole again";
  EXPECT_FALSE(n1_hour_screened(12));
  EXPECT_TRUE(n1_hour_screened(11));
  N1_Screened again;
  ASSERT_TRUE(n1_run(tasks[0], again, N1_Control()));
  n1_store(tasks[0].in, again);
  EXPECT_TRUE(n1_hour_screened(12));
  const std::vector<N1_Hourly> after_what_if(n1_dsp.begin(), n1_dsp.end());
  n1_forget();
  n1_update();  // the reference: every hour screened whole
  for (int l = 0; l < branch_num; ++l)
    for (int h = 0; h < HOURS; ++h) {
      EXPECT_EQ(after_what_if[l].worst_flow[h], n1_dsp[l].worst_flow[h]) << l << " " << h;
      EXPECT_EQ(after_what_if[l].worst_outage[h], n1_dsp[l].worst_outage[h]) << l << " " << h;
    }

  // From a screening that kept the original day: "Undo" puts every hour back without screening.
  start_data();
  n1_forget();
  n1_update();
  bus_dsp[2].gen[12] = 6;
  simulator(12);
  n1_update();
  start_data();  // "Undo": all 24 load flows run again
  EXPECT_TRUE(n1_plan().empty());
  for (int l = 0; l < branch_num; ++l)
    for (int h = 0; h < HOURS; ++h) {
      EXPECT_TRUE(n1_hour_screened(h));
      EXPECT_EQ(n1_dsp[l].worst_flow[h], before[l].worst_flow[h]) << l << " " << h;
      EXPECT_EQ(n1_dsp[l].worst_outage[h], before[l].worst_outage[h]) << l << " " << h;
    }
}

}  // namespace
