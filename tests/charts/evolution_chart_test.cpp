// The branch load evolution chart: overload dots, cursor, clicks, and charts without a scale.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cmath>

#include "chart_fixture.h"
#include "charts/evolution_chart.h"
#include "model/state.h"

namespace {

constexpr int BRANCH = 2;
constexpr double CAPACITY = 100;
constexpr double SIDE = 1.4 * CAPACITY;

// Hour 3 exactly at 70 % of the capacity, hour 4 just under it, hours 10 and 11 above.
const float FLOWS[24] = {40, 42, 50, 70, 69.9f, 55, 50, 45, 50, 60, 90, 95,
                         60, 50, 45, 40, 45, 50, 55, 60, 55, 50, 45, 42};
const bool OVERLOADED[24] = {false, false, false, true, false, false, false, false,
                             false, false, true,  true,  false, false, false, false,
                             false, false, false, false, false, false, false, false};

int col(double h) { return to_px(18 + CAPACITY / 24 * (h + 1), SIDE, EVOLUTION_W); }
int row(double flow) { return to_px(26.1 + flow, SIDE, EVOLUTION_H); }

class EvolutionChart : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    size_network(bus_num, 5);
    evolution_chart.branch = BRANCH;
    branch_dsp[BRANCH].capacity = CAPACITY;
    branch[BRANCH].rating1 = static_cast<int>(CAPACITY);  // a rating: the capacity is no estimate
    for (int h = 0; h < 24; h++) branch_dsp[BRANCH].flow[h] = FLOWS[h];
  }
};

TEST_F(EvolutionChart, LayoutFollowsTheCapacity) {
  draw_evolution();
  EXPECT_NEAR(step_ev, 4.1667, 1e-3);
  EXPECT_FLOAT_EQ(shift_ev, 18);
  EXPECT_NEAR(shift_ev2, 26.1, 1e-4);
}

TEST_F(EvolutionChart, RedDotsFromSeventyPercentOfCapacity) {
  Picture p = draw_evolution();
  for (int h = 0; h < 24; h++) {
    int x = col(h), y = row(FLOWS[h]);
    int red = p.count(RED, x - 2, y - 2, x + 2, y + 2);
    if (OVERLOADED[h]) {
      EXPECT_GE(red, 12) << "hour " << h << ": a 5-pixel red dot";
    } else {
      EXPECT_EQ(red, 0) << "hour " << h;
      EXPECT_GE(p.count(BLACK, x - 1, y - 1, x + 1, y + 1), 4) << "hour " << h << ": black dot";
    }
  }
  EXPECT_GT(p.count(BLUE), 100) << "the flow curve";
  EXPECT_GT(p.count(GREY), 1000) << "the grid";
  EXPECT_GT(p.count(TITLE, 80, 190, 220, EVOLUTION_H - 1), 40) << "BRANCH LOAD";
}

TEST_F(EvolutionChart, CursorIsARedLineAtTheCurrentHour) {
  line = 1;
  horario = 8;
  Picture p = draw_evolution();
  int x = col(8);
  // From 0.18 C up 100 units plus one hour.
  EXPECT_GT(p.count(RED, x - 1, row(-8.1) + 2, x + 1, row(-8.1 + 104)), 150);
  EXPECT_GT(p.count(TITLE, 80, 190, 220, EVOLUTION_H - 1), 40) << "the title stays";
}

TEST_F(EvolutionChart, LeftClickSelectsTheHourUnderThePointer) {
  struct Case {
    int x;
    int hour;
  };
  draw_evolution();  // the click reads the chart as shown
  // Hour h's point lies near column 46.2 + 8.69 h.
  for (Case c : {Case{0, 0}, Case{30, 0}, Case{120, 8}, Case{250, 23}, Case{291, 23}}) {
    horario = -1;
    line = 0;
    show_interval = 0;  // clicks act in every mode
    glutSetWindow(evolution_chart.window);
    evolution_click(evolution_chart, GLUT_LEFT_BUTTON, GLUT_DOWN, c.x, 50);
    EXPECT_EQ(horario, c.hour) << "column " << c.x;
    EXPECT_EQ(line, 1);
  }
}

TEST_F(EvolutionChart, ClickDrawsTheLineAtThePointerAtOnce) {
  draw_evolution();
  glutSetWindow(evolution_chart.window);
  evolution_click(evolution_chart, GLUT_LEFT_BUTTON, GLUT_DOWN, 150, 50);
  Picture p = shown(evolution_chart.window);
  EXPECT_GT(p.column_count(RED, 150), 100);
}

TEST_F(EvolutionChart, OtherButtonsHideTheCursorAndKeepTheHour) {
  line = 1;
  horario = 6;
  glutSetWindow(evolution_chart.window);
  evolution_click(evolution_chart, GLUT_RIGHT_BUTTON, GLUT_DOWN, 150, 50);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(horario, 6);
  evolution_click(evolution_chart, GLUT_LEFT_BUTTON, GLUT_UP, 150, 50);
  EXPECT_EQ(line, 0) << "a release does nothing";
}

TEST_F(EvolutionChart, LoadTextOfTheSelectedBranchAtTheHour) {
  branch_dsp[BRANCH].flow[5] = 45.678912f;
  horario = 5;
  EXPECT_EQ(branch_load_text(evolution_chart.branch, horario), "LOAD: 45.67891 MW");
  horario = -1;
  EXPECT_EQ(branch_load_text(evolution_chart.branch, horario), "LOAD: --") << "no hour to read";
  horario = 5;
  evolution_chart.branch = -1;
  EXPECT_EQ(branch_load_text(evolution_chart.branch, horario), "LOAD: --") << "no branch to read";
}

TEST_F(EvolutionChart, NoBranchSelectedDrawsAnEmptyGrid) {
  evolution_chart.branch = -1;
  line = 1;
  horario = 4;
  Picture p = draw_evolution();
  EXPECT_TRUE(std::isfinite(step_ev) && step_ev > 0);
  EXPECT_GT(p.count(GREY), 1000);
  EXPECT_EQ(p.count(BLUE), 0);
  glutSetWindow(evolution_chart.window);
  evolution_click(evolution_chart, GLUT_LEFT_BUTTON, GLUT_DOWN, 120, 50);
  EXPECT_EQ(horario, 8) << "the hour rule needs no branch";
}

TEST_F(EvolutionChart, BranchWithoutCapacityIsScaledByItsFlowAndNeverRed) {
  branch_dsp[BRANCH].capacity = 0;
  EXPECT_FLOAT_EQ(evolution_scale(BRANCH), 95);
  Picture p = draw_evolution();
  EXPECT_GT(p.count(BLUE), 100);
  EXPECT_EQ(p.count(RED), 0);
  for (int h = 0; h < 24; h++) branch_dsp[BRANCH].flow[h] = 0;
  EXPECT_FLOAT_EQ(evolution_scale(BRANCH), 1);
  p = draw_evolution();
  EXPECT_GT(p.count(GREY), 1000);
}

// A capacity the case file did not give is an estimate, and the chart says so on the capacity's
// line, in the grid's top left corner; a branch without any says that, its grid spanning its
// largest flow; a rated one says nothing there.
TEST_F(EvolutionChart, SaysWhenItsCapacityIsAnEstimateOrThereIsNone) {
  const struct {
    const char* what;
    int rating;
    float capacity;
    const char* note;
  } cases[] = {
      {"rated", 100, 100, ""},
      {"estimated", 0, 100, "100 % = 100 MW, estimated"},
      {"estimated, twice", 0, 100, "100 % = 100 MW, estimated"},
      {"none", 0, 0, "no capacity"},
      {"rated again", 100, 100, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    branch[BRANCH].rating1 = c.rating;
    branch_dsp[BRANCH].capacity = c.capacity;
    EXPECT_EQ(capacity_note(BRANCH), c.note);
    Picture p = draw_evolution();
    // Just under the grid's top edge, from its left edge over half its width (rows from the bottom).
    const float top_flow = c.capacity > 0 ? c.capacity : 95;
    const double side = 1.4 * top_flow;
    const int top = to_px(0.261 * top_flow + top_flow, side, EVOLUTION_H);
    const int left = to_px(0.18 * top_flow, side, EVOLUTION_W);
    const int text = p.count(TITLE, left, top - 14, left + 140, top - 1);
    if (*c.note)
      EXPECT_GT(text, 25);
    else
      EXPECT_EQ(text, 0);
  }
  EXPECT_EQ(capacity_note(-1), "");
  EXPECT_EQ(capacity_note(branch_rows()), "");
}

}  // namespace
