// Read-out texts of the charts and the main window's layout arithmetic.
#include <gtest/gtest.h>

#include <string>

#include "chart_fixture.h"
#include "charts/chart_frame.h"
#include "charts/chart_texts.h"
#include "charts/demand_chart.h"
#include "charts/loading_chart.h"
#include "diagram/number_text.h"
#include "model/state.h"
#include "shell/callbacks.h"

namespace {

using ChartTexts = ChartTest;

TEST_F(ChartTexts, ReadOutsCutAfterTwoDecimals) {
  struct Case {
    float value;
    const char* demand;
    const char* percent;
  };
  for (Case c : {Case{1234.5678f, "1234.56 MW", "1234.56 %"}, Case{987.1f, "987.1 MW", "987.1 %"},
                 Case{1500, "1500 MW", "1500 %"}, Case{57.4321f, "57.43 MW", "57.43 %"},
                 Case{41.0625f, "41.06 MW", "41.06 %"}, Case{88.5f, "88.5 MW", "88.5 %"}}) {
    demanda_L[7] = c.value;
    carregamento_perc[3] = c.value;
    max_carregamento_perc[3] = c.value;
    EXPECT_EQ(demand_value_text(7), c.demand);
    EXPECT_EQ(mean_loading_text(3), c.percent);
    EXPECT_EQ(max_loading_text(3), c.percent);
  }
}

// Regression: the day's values are kept as floats, and 987.1 kept as a float is 987.0999755...;
// written to 9 digits and cut after two decimals it read "987.09".
TEST_F(ChartTexts, FloatStoredValueReadsAsTheDecimalItWasGiven) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{987.1f, "987.1"}, Case{0.1f, "0.1"}, Case{12.3f, "12.3"},
                 Case{99.99f, "99.99"}, Case{100.07f, "100.07"}, Case{2.679f, "2.67"}}) {
    demanda_L[0] = c.value;
    carregamento_perc[0] = c.value;
    max_carregamento_perc[0] = c.value;
    EXPECT_EQ(demand_value_text(0), std::string(c.text) + " MW");
    EXPECT_EQ(mean_loading_text(0), std::string(c.text) + " %");
    EXPECT_EQ(max_loading_text(0), std::string(c.text) + " %");
  }
  EXPECT_DOUBLE_EQ(decimal_of(987.1f), 987.1);
  EXPECT_DOUBLE_EQ(decimal_of(1234.5678f), 1234.5677);  // the float's own shortest decimal
  EXPECT_DOUBLE_EQ(decimal_of(16777216.0f), 16777216.0);
}

TEST_F(ChartTexts, HourTexts) {
  EXPECT_EQ(hour_text(7), "7 hs");
  EXPECT_EQ(hour_text(0), "0 hs");
  EXPECT_EQ(hour_text(23), "23 hs");
}

TEST_F(ChartTexts, InitScalesFromTheDayPeak) {
  EXPECT_NEAR(step1, 41.667, 1e-3);  // DAY_DEMAND peaks at 1000 MW
  EXPECT_FLOAT_EQ(shift1, 150);
  EXPECT_NEAR(step2, 4.1667, 1e-4);
  EXPECT_FLOAT_EQ(shift2, 15);
  EXPECT_FLOAT_EQ(center[0], 1222);
  EXPECT_FLOAT_EQ(center[1], 882);
}

}  // namespace
