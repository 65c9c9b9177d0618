// The evolution chart in the N-1 view: the worst post-contingency flow as a dashed orange curve,
// and the worst outage of the current hour in the LOAD line; nothing of it outside the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixture.h"
#include "charts/evolution_chart.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"
#include "tests/support/network.h"

namespace {

constexpr double CAPACITY = 100;
constexpr double SIDE = 1.4 * CAPACITY;
constexpr Rgb ORANGE{255, 128, 0};

int col(double h) { return to_px(18 + CAPACITY / 24 * (h + 1), SIDE, EVOLUTION_W); }
int row(double flow) { return to_px(26.1 + flow, SIDE, EVOLUTION_H); }

// A triangle: bus 1 feeds bus 3 directly (branch 0) and through bus 2 (branches 1, 2). At hour h
// bus 3 takes 30 + 2h MW: branch 1 carries a third of it, all of it when branch 0 is out.
class EvolutionN1 : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    loadflow_forget_factor();
    n1_forget();
    for (int b = 0; b < 3; ++b) support::add_bus();  // the tables are empty after ChartTest::SetUp
    const int ends[3][2] = {{1, 3}, {1, 2}, {2, 3}};
    for (const auto& e : ends) support::add_branch(e[0], e[1], 0.1f, CAPACITY);
    for (int h = 0; h < HOURS; ++h) {
      bus_dsp[0].gen[h] = load(h);
      bus_dsp[2].load[h] = load(h);
      simulator(h);
    }
    n1_update();  // as the command that changed the day would: drawing only reads
    horario = -1;
    evolution_chart.branch = 1;
  }
  void TearDown() override { n1_view = 0; }
  static float load(int h) { return 30.0f + 2 * h; }
};

TEST_F(EvolutionN1, SecondCurveFollowsTheWorstFlowOnlyInTheN1View) {
  Picture base = draw_evolution();
  EXPECT_EQ(base.count(ORANGE), 0);
  n1_view = 1;
  Picture n1 = draw_evolution();
  for (int h = 0; h < 24; ++h) {
    int x = col(h), y = row(load(h));  // the whole load after branch 0's outage
    EXPECT_GT(n1.count(ORANGE, x - 2, y - 2, x + 2, y + 2), 0) << "hour " << h;
    int y_base = row(load(h) / 3);
    EXPECT_EQ(n1.count(ORANGE, x - 1, y_base - 1, x + 1, y_base + 1), 0) << "hour " << h;
  }
}

TEST_F(EvolutionN1, LoadLineNamesTheWorstOutageOfTheHour) {
  horario = 10;
  const std::string base = branch_load_text(evolution_chart.branch, horario);
  EXPECT_EQ(base.find("N-1"), std::string::npos) << base;
  n1_view = 1;
  EXPECT_EQ(branch_load_text(evolution_chart.branch, horario), base + ", out 0");
  evolution_chart.branch = 0;  // without branch 1 or 2 the direct branch takes it all
  const std::string direct = branch_load_text(evolution_chart.branch, horario);
  EXPECT_TRUE(direct.find(", out 1") != std::string::npos || direct.find(", out 2") != std::string::npos)
      << direct;
  horario = -1;
  EXPECT_EQ(branch_load_text(evolution_chart.branch, horario), "LOAD: --");
}

// While hours are screened in the background, the chart draws the worst flow of the screened
// hours only and the LOAD line of an hour not yet screened says how far its screening is; once
// stored, the hour has its point and names its outage again. The results only appear when
// collected, so this holds however fast the screening is.
TEST_F(EvolutionN1, HoursNotYetScreenedHaveNoPointAndTheLoadLineSaysHowFar) {
  const double saved_work = n1_background_work;
  n1_background_work = 0;  // every screening in the background, however small
  n1_view = 1;
  horario = 10;
  bus_dsp[0].gen[10] = 60;  // a what-if: bus 3 takes 60 MW at hour 10
  bus_dsp[2].load[10] = 60;
  simulator(10);
  n1_keep_up();
  ASSERT_TRUE(n1_screening());
  EXPECT_EQ(n1_screening_hours(), std::vector<int>{10});  // the other hours keep their results
  Picture waiting = draw_evolution();
  for (int h = 0; h < 24; ++h) {
    const int x = col(h), y = row(h == 10 ? 60 : load(h));
    if (h == 10)
      EXPECT_EQ(waiting.count(ORANGE, x - 3, 0, x + 3, EVOLUTION_H - 30), 0) << "hour 10 is not screened yet";
    else
      EXPECT_GT(waiting.count(ORANGE, x - 2, y - 2, x + 2, y + 2), 0) << "hour " << h;
  }
  n1_view = 0;
  const std::string at_10 = branch_load_text(1, 10), at_9 = branch_load_text(1, 9);
  n1_view = 1;
  EXPECT_EQ(branch_load_text(1, 10), at_10 + ", screening, 0 %");
  EXPECT_EQ(branch_load_text(1, 9), at_9 + ", out 0");

  while (n1_screening()) n1_collect();  // what the viewer's poll does
  Picture stored = draw_evolution();
  EXPECT_GT(stored.count(ORANGE, col(10) - 2, row(60) - 2, col(10) + 2, row(60) + 2), 0);
  EXPECT_EQ(branch_load_text(1, 10), at_10 + ", out 0");
  n1_background_work = saved_work;
}

// A redraw only reads: drawing the chart in the N-1 view screens nothing.
TEST_F(EvolutionN1, RedrawsOnlyReadTheResults) {
  bus_dsp[0].gen[3] = 45;
  bus_dsp[2].load[3] = 45;
  simulator(3);
  n1_view = 1;
  horario = 3;
  draw_evolution();
  branch_load_text(1, 3);
  EXPECT_EQ(n1_stale_hours(), std::vector<int>{3});
  EXPECT_FALSE(n1_screening());
}

}  // namespace
