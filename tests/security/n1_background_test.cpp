// The N-1 screening on a thread of its own: the same results as screening at once, the base
// loading shown meanwhile, a what-if or a new network restarting it for the hours then stale.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"
#include "tests/support/network.h"

using namespace support;

namespace {

// A mesh of `buses` buses: a ring plus chords, generation and load varying by hour.
void build_mesh(int buses, int shift) {
  new_network(buses);
  for (int i = 1; i <= buses; ++i) add_branch(i, i % buses + 1, 0.05f + 0.01f * (i % 7), 40.0f);
  for (int i = 1; i + 5 <= buses; i += 3) add_branch(i, i + 5, 0.2f + 0.01f * (i % 5), 30.0f);
  for (int h = 0; h < HOURS; ++h)
    for (int i = 2; i <= buses; ++i) {
      const float p = static_cast<float>(((i * 7 + h * 3 + shift) % 11) - 5);
      set_hour(i, h, p > 0 ? p : 0.0f, p < 0 ? -p : 0.0f);
    }
  for (int h = 0; h < HOURS; ++h) run_hour(h);
  n1_forget();
}

struct Results {
  std::vector<N1_Hourly> dsp;
  std::vector<char> islanding;
  std::vector<float> max_perc;
};

Results results() { return {n1_dsp, n1_islanding, std::vector<float>(n1_max_perc, n1_max_perc + HOURS)}; }

// What screening every stale hour at once gives (the results are then those).
Results synchronous() {
  n1_forget();
  n1_update();
  return results();
}

void expect_equal(const Results& a, const Results& b) {
  ASSERT_EQ(a.dsp.size(), b.dsp.size());
  EXPECT_EQ(a.islanding, b.islanding);
  EXPECT_EQ(a.max_perc, b.max_perc);
  for (size_t l = 0; l < a.dsp.size(); ++l)
    for (int h = 0; h < HOURS; ++h) {
      SCOPED_TRACE(testing::Message() << "branch " << l << " hour " << h);
      EXPECT_EQ(a.dsp[l].worst_flow[h], b.dsp[l].worst_flow[h]);
      EXPECT_EQ(a.dsp[l].worst_percent[h], b.dsp[l].worst_percent[h]);
      EXPECT_EQ(a.dsp[l].worst_outage[h], b.dsp[l].worst_outage[h]);
    }
}

// Collects until the running screening is stored (the event the viewer's timer waits for).
void wait_for_screening() {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (n1_screening()) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "the screening never ended";
    if (!n1_collect()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::vector<int> every_hour() {
  std::vector<int> hours;
  for (int h = 0; h < HOURS; ++h) hours.push_back(h);
  return hours;
}

class Background : public ::testing::Test {
 protected:
  void SetUp() override {
    loadflow_keep_factor = true;
    saved_work = n1_background_work;
    n1_background_work = 0;  // every screening in the background, however small
  }
  void TearDown() override {
    n1_stop_background();
    n1_background_work = saved_work;
  }
  double saved_work = 0;
};

}  // namespace

TEST_F(Background, ShowsTheBaseLoadingUntilItsResultsEqualScreeningAtOnce) {
  build_mesh(40, 0);
  const Results reference = synchronous();
  n1_forget();
  n1_keep_up();
  ASSERT_TRUE(n1_screening());
  EXPECT_EQ(n1_screening_hours(), every_hour());
  for (size_t l = 0; l < n1_dsp.size(); ++l)
    for (int h = 0; h < HOURS; ++h) ASSERT_EQ(n1_dsp[l].worst_percent[h], branch_dsp[l].percent[h]);
  const unsigned stamp = n1_shown_stamp();
  wait_for_screening();
  EXPECT_NE(n1_shown_stamp(), stamp);  // kept pictures of the N-1 view are drawn again
  EXPECT_EQ(n1_progress_percent(), 100);
  EXPECT_TRUE(n1_available());
  expect_equal(results(), reference);
  n1_keep_up();
  EXPECT_FALSE(n1_screening());  // nothing stale: nothing to do
}

TEST_F(Background, WhatIfsRestartItForTheChangedHoursOnly) {
  build_mesh(40, 0);
  n1_keep_up();
  wait_for_screening();

  set_hour(7, 5, 9, 0);
  run_hour(5);
  n1_keep_up();
  EXPECT_EQ(n1_screening_hours(), std::vector<int>({5}));
  // A second what-if before the first is stored: one screening of both hours.
  set_hour(9, 11, 0, 6);
  run_hour(11);
  n1_keep_up();
  EXPECT_EQ(n1_screening_hours(), std::vector<int>({5, 11}));
  wait_for_screening();
  const Results background = results();
  expect_equal(background, synchronous());

  // A what-if nobody reported while it ran: its hour stays stale and is screened next.
  set_hour(4, 2, 3, 0);
  run_hour(2);
  n1_keep_up();
  ASSERT_EQ(n1_screening_hours(), std::vector<int>({2}));
  set_hour(4, 2, 5, 0);
  run_hour(2);
  wait_for_screening();  // stores nothing of hour 2's first what-if, then screens it again
  expect_equal(results(), synchronous());
}

int starts = 0;
void count_start() { ++starts; }

// A what-if while the day's whole screening runs does not throw it away: the screening goes on
// (what it keeps serves the what-if's hour), and that hour alone is screened again after it.
TEST_F(Background, AWhatIfKeepsTheRunningWholeScreening) {
  build_mesh(40, 0);
  starts = 0;
  n1_on_background_start(count_start);
  n1_keep_up();
  ASSERT_EQ(starts, 1);
  set_hour(7, 5, 9, 0);
  run_hour(5);
  n1_keep_up();
  EXPECT_EQ(starts, 1) << "restarted";
  EXPECT_EQ(n1_screening_hours(), every_hour());
  while (n1_screening_hours().size() == HOURS) n1_collect();  // the whole screening stored
  EXPECT_EQ(n1_screening_hours(), std::vector<int>({5}));
  EXPECT_EQ(starts, 2);
  wait_for_screening();
  n1_on_background_start(nullptr);
  const Results background = results();
  expect_equal(background, synchronous());
}

TEST_F(Background, ANewNetworkCancelsTheRunningScreening) {
  build_mesh(60, 0);
  n1_keep_up();
  ASSERT_TRUE(n1_screening());
  build_mesh(45, 3);
  n1_keep_up();
  ASSERT_TRUE(n1_screening());
  EXPECT_EQ(n1_screening_hours(), every_hour());
  wait_for_screening();
  EXPECT_EQ(n1_dsp.size(), static_cast<size_t>(branch_num));
  const Results background = results();
  expect_equal(background, synchronous());
}

TEST_F(Background, SmallScreeningsRunAtOnce) {
  n1_background_work = saved_work;
  build_mesh(40, 0);
  n1_keep_up();
  EXPECT_FALSE(n1_screening());
  const Results now = results();
  expect_equal(now, synchronous());
}
