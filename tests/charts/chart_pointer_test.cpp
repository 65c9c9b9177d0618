// The mouse in the demand and loading charts: pointer column to hour, buttons, interval mode, hover.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "charts/chart_frame.h"
#include "charts/demand_chart.h"
#include "charts/hover.h"
#include "charts/loading_chart.h"
#include "model/state.h"

namespace {

using ChartPointer = ChartTest;

// Returns the global hour, which keeps its old value if the click sets nothing. Callers that must
// notice this set it to -1 first.
int left_click(void (*mouse)(int, int, int, int), int window, int x) {
  glutSetWindow(window);
  mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, 100);
  return horario;
}

// Pixel columns of a 264-pixel chart and the hour a left click there selects. Hour h's point
// lies near column 36.1 + 7.86 h; a click selects the hour whose point is at or left of it.
struct Column_Case {
  int column;
  int hour;
  const char* where;
};
// The points of hours 1, 8, 15 and 22 fall exactly on columns 44, 99, 154 and 209, which makes
// them sensitive to rounding: hour 8 is at 525 of 1400, times 264 is 99. Columns outside the range
// of points clamp to hour 0 or 23.
const Column_Case COLUMN_CASES[] = {
    {0, 0, "left edge of the window"},
    {20, 0, "left margin, off the grid"},
    {36, 0, "hour 0's point"},
    {40, 0, "between hours 0 and 1"},
    {44, 1, "exactly on hour 1's point"},
    {48, 1, "just past hour 1's point"},
    {76, 5, "just past hour 5's point"},
    {83, 5, "just before hour 6's point"},
    {84, 6, "just past hour 6's point"},
    {99, 8, "exactly on hour 8's point"},
    {100, 8, "middle"},
    {154, 15, "exactly on hour 15's point"},
    {200, 20, "hour 20"},
    {209, 22, "exactly on hour 22's point"},
    {215, 22, "before hour 23's point"},
    {220, 23, "just past hour 23's point"},
    {228, 23, "right of the last hour, on the grid"},
    {263, 23, "right edge of the window"},
};

TEST_F(ChartPointer, ColumnToHourInBothCharts) {
  show_interval = 1;
  for (const Column_Case& c : COLUMN_CASES) {
    horario = -1;
    EXPECT_EQ(left_click(processMouse1, SubWindow1, c.column), c.hour)
        << "demand chart, column " << c.column << " (" << c.where << ")";
    // Reset again, so the demand chart's result cannot pass for the loading chart's.
    horario = -1;
    EXPECT_EQ(left_click(processMouse2, SubWindow2, c.column), c.hour)
        << "loading chart, column " << c.column << " (" << c.where << ")";
  }
}

// Starting at 0, rising by at most one per column and ending at 23 together prove that each of the
// 24 hours can be reached by a click.
TEST_F(ChartPointer, EveryColumnSelectsTheSameHourInBothCharts) {
  show_interval = 1;
  int previous = 0;
  for (int x = 0; x < CHART_W; x++) {
    int demand = left_click(processMouse1, SubWindow1, x);
    int loading = left_click(processMouse2, SubWindow2, x);
    EXPECT_EQ(demand, loading) << "column " << x;
    EXPECT_GE(demand, previous) << "hours never go back to the right";
    EXPECT_LE(demand - previous, 1) << "no hour is skipped";
    previous = demand;
  }
  EXPECT_EQ(previous, 23);
}

TEST_F(ChartPointer, ClickedHourHoldsWithAnyDemandScale) {
  // The demand chart's units follow its peak; the hour under a column must not.
  const float big[24] = {52000, 51000, 50000, 49000, 48000, 47000, 46000, 45000,
                         44000, 43000, 42000, 41000, 40000, 39000, 38000, 37000,
                         36000, 35000, 34000, 33000, 32000, 31000, 30000, 29000};
  // The chart is now 72800 units wide (1.4 times the peak of 52000), yet hour 8's point is still
  // at column 99, because the margin and the hour step grow with the peak.
  set_demand(big);
  show_interval = 1;
  for (const Column_Case& c : COLUMN_CASES)
    EXPECT_EQ(left_click(processMouse1, SubWindow1, c.column), c.hour) << c.where;
}

TEST_F(ChartPointer, LeftClickShowsCursorAndRedrawsCursorAtTheHourPoint) {
  show_interval = 1;
  glutSetWindow(SubWindow1);
  processMouse1(GLUT_LEFT_BUTTON, GLUT_DOWN, 80, 60);  // between hours 5 and 6
  EXPECT_EQ(horario, 5);
  EXPECT_EQ(line, 1);
  Picture p = draw_demand();
  // Hour h lies h + 1 steps right of the margin, so hour 5 is at 150 + 250 = 400, which is column
  // 75. The click at column 80 is about 6.6 steps in, still short of hour 6's point.
  int point = to_px(150 + 1000.0 / 24 * 6, 1400, CHART_W);  // hour 5's point, column 75
  // The grid spans about 160 rows, so more than 140 red pixels in one column takes a line of
  // nearly full height.
  EXPECT_GT(p.column_count(RED, point), 140);
  // Stops at row 180 to stay below the read-out, which is red as well.
  EXPECT_EQ(p.count(RED, 79, 0, 81, 180), 0) << "not where the click was";
}

TEST_F(ChartPointer, OtherButtonsHideTheCursorAndKeepTheHour) {
  show_interval = 1;
  for (int button : {GLUT_RIGHT_BUTTON, GLUT_MIDDLE_BUTTON}) {
    for (auto mouse : {processMouse1, processMouse2}) {
      line = 1;
      horario = 9;
      mouse(button, GLUT_DOWN, 200, 100);
      EXPECT_EQ(line, 0) << "button " << button;
      EXPECT_EQ(horario, 9) << "button " << button;
    }
  }
}

// A press at column 200 would set hour 20 and the cursor flag, so the starting values 4 and 0
// reveal a release that is handled like a press.
TEST_F(ChartPointer, ReleaseChangesNothingButPrincipal) {
  show_interval = 1;
  line = 0;
  horario = 4;
  principal = 0;
  glutSetWindow(SubWindow1);
  processMouse1(GLUT_LEFT_BUTTON, GLUT_UP, 200, 100);
  EXPECT_EQ(principal, 1);
  EXPECT_EQ(horario, 4);
  EXPECT_EQ(line, 0);
}

// The flag starts at 1 and the hour at 3, so both a right click that hides the cursor and a left
// click that picks hour 20 would show up.
TEST_F(ChartPointer, IntervalModeOffClickChangesOnlyPrincipal) {
  struct Click {
    void (*mouse)(int, int, int, int);
    int window;
    int button;
  };
  show_interval = 0;
  for (Click c : {Click{processMouse1, SubWindow1, GLUT_LEFT_BUTTON},
                  Click{processMouse1, SubWindow1, GLUT_RIGHT_BUTTON},
                  Click{processMouse2, SubWindow2, GLUT_LEFT_BUTTON},
                  Click{processMouse2, SubWindow2, GLUT_RIGHT_BUTTON}}) {
    principal = 0;
    horario = 3;
    line = 1;
    glutSetWindow(c.window);
    c.mouse(c.button, GLUT_DOWN, 200, 100);
    EXPECT_EQ(principal, 1);
    EXPECT_EQ(horario, 3);
    EXPECT_EQ(line, 1);
  }
}

TEST_F(ChartPointer, ClickLeavesTheChartProjectionInPlace) {
  show_interval = 1;
  glutSetWindow(SubWindow1);
  // The click has to put the chart's own viewport and projection back before it turns the column
  // into an hour. Afterwards the window's right edge must again read 1400, which is 1.4 times the
  // 1000 MW peak.
  glViewport(0, 0, 10, 10);  // someone else's viewport
  processMouse1(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], CHART_W);
  EXPECT_EQ(viewport[3], CHART_H);
  EXPECT_NEAR(pointer_chart_x(CHART_W, 0), 1400, 1e-3);
}

// The hover line is drawn by the charts' redraws, as long as the pointer rests where it is.
TEST_F(ChartPointer, HoverOverDemandChartDrawsALineInBothChartsAtEveryRedraw) {
  show_interval = 1;
  glutSetWindow(SubWindow1);
  processMotion1(100, 50);
  // Two rounds show that the line is part of each redraw and not used up by the first.
  for (int redraw = 0; redraw < 2; redraw++) {
    Picture demand = draw_demand();
    Picture loading = draw_loading();
    EXPECT_GT(demand.column_count(RED, 100), 140) << "at the pointer, not snapped to an hour";
    EXPECT_GT(loading.column_count(RED, 100), 140) << "the loading chart follows";
  }
  EXPECT_EQ(horario, -1);
  EXPECT_EQ(line, 0);

  // A move takes the line along.
  processMotion1(150, 50);
  Picture moved = draw_demand();
  EXPECT_GT(moved.column_count(RED, 150), 140);
  EXPECT_EQ(moved.column_count(RED, 100), 0);
  EXPECT_GT(draw_loading().column_count(RED, 150), 140);
}

// Hovering works one way only: over the demand chart it marks both charts, over the loading chart
// just that one. The demand chart has no red of its own here, so a count of 0 is enough.
TEST_F(ChartPointer, HoverOverLoadingChartLeavesTheDemandChart) {
  show_interval = 1;
  glutSetWindow(SubWindow2);
  processMotion2(150, 50);
  Picture loading = draw_loading();
  Picture demand = draw_demand();
  EXPECT_GT(loading.column_count(RED, 150), 140);
  EXPECT_EQ(demand.count(RED), 0);
}

TEST_F(ChartPointer, LeavingAChartTakesTheHoverLineAwayFromBoth) {
  show_interval = 1;
  // The baseline is needed because this chart is never free of red. Equality with it later shows
  // that the hover line is gone and the curve intact.
  const int loading_red = draw_loading().count(RED);  // the maximum curve
  for (void (*motion)(int, int) : {processMotion1, processMotion2}) {
    motion(100, 50);
    // Entering must keep the line; only leaving removes it.
    chart_entry(GLUT_ENTERED);
    EXPECT_GT(draw_loading().column_count(RED, 100), 140);
    chart_entry(GLUT_LEFT);
    EXPECT_EQ(draw_demand().count(RED), 0);
    EXPECT_EQ(draw_loading().count(RED), loading_red);
  }
}

TEST_F(ChartPointer, NoHoverLineOffTheGridOrOutsideIntervalMode) {
  struct Hover {
    int interval;
    int x;
  };
  // Column 10 is left of the grid, which begins near column 28, and 240 is beyond its right end.
  // Column 100 is on the grid, but with interval mode off.
  for (Hover h : {Hover{1, 10}, Hover{1, 240}, Hover{0, 100}}) {
    show_interval = h.interval;
    int loading_red = draw_loading().count(RED);  // the maximum curve
    glutSetWindow(SubWindow1);
    processMotion1(h.x, 50);
    Picture demand = draw_demand();
    Picture loading = draw_loading();
    EXPECT_EQ(demand.count(RED), 0) << "x " << h.x << " interval " << h.interval;
    EXPECT_EQ(loading.count(RED), loading_red) << "x " << h.x << " interval " << h.interval;
  }
  // A line left from interval mode does not come back with it.
  show_interval = 1;
  processMotion1(100, 50);
  show_interval = 0;
  // This move with the mode off has to forget the stored line, not just leave it undrawn, or the
  // line would return at column 100 once the mode is on again.
  processMotion1(120, 50);
  show_interval = 1;
  EXPECT_EQ(draw_demand().count(RED), 0);
}

}  // namespace
