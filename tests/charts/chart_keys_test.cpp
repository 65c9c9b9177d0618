// Keys of the two main charts: "l" toggles the cursor, Escape ends the program with status 0.
#include <GL/glut.h>
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "charts/demand_chart.h"
#include "charts/loading_chart.h"
#include "model/state.h"

namespace {

using ChartKeys = ChartTest;

// From -1 the flag goes to 1, so only a value of 1 is switched off.
TEST_F(ChartKeys, LetterLTogglesTheCursorFlag) {
  for (auto key_handler : {keyboard1, keyboard2}) {
    for (int before : {0, 1, -1}) {
      line = before;
      key_handler('l', 0, 0);
      EXPECT_EQ(line, before == 1 ? 0 : 1) << "from " << before;
    }
    line = 1;
    key_handler('x', 0, 0);
    EXPECT_EQ(line, 1) << "other keys leave it";
  }
}

// The chart is not drawn by the test after the key, so the red pixels can only come from a
// redisplay the handler posted.
TEST_F(ChartKeys, LetterLRedrawsTheDemandChartAtOnce) {
  horario = 4;
  line = 0;
  draw_demand();
  glutSetWindow(SubWindow1);
  keyboard1('l', 0, 0);
  support::pump(5);  // runs the posted redisplay
  EXPECT_GT(shown(SubWindow1).count(RED), 100) << "cursor and read-out drawn";
}

TEST_F(ChartKeys, LetterLInTheLoadingChartWaitsForTheNextRedraw) {
  horario = 4;
  line = 0;
  // Runs redisplays still pending, so that a later pump does not show the cursor on their account.
  support::pump(5);
  int before = draw_loading().count(RED);
  glutSetWindow(SubWindow2);
  keyboard2('l', 0, 0);
  support::pump(5);
  EXPECT_EQ(shown(SubWindow2).count(RED), before) << "no redisplay posted";
  EXPECT_GT(draw_loading().count(RED), before + 100) << "the next redraw shows it";
}

using ChartKeysDeathTest = ChartTest;

TEST_F(ChartKeysDeathTest, EscapeEndsTheProgramWithStatusZero) {
  // This style runs the test afresh in a new process for each EXPECT_EXIT, so the exit does not
  // end the test program or touch its X connection.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(keyboard1(27, 0, 0), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(keyboard2(27, 0, 0), ::testing::ExitedWithCode(0), "");
}

}  // namespace
