// What the demand and loading charts show: grid, curves, dots, title, cursor and read-out.
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "charts/demand_chart.h"
#include "charts/loading_chart.h"
#include "model/state.h"

namespace {

constexpr double M = 1000;          // DAY_DEMAND's peak
constexpr double DEMAND_SIDE = 1.4 * M;
constexpr double LOADING_SIDE = 140;

// Pixel of a demand-chart point (hour h, v MW) and of a loading-chart point (hour h, p %).
int demand_col(double h) { return to_px(0.15 * M + M / 24 * (h + 1), DEMAND_SIDE, CHART_W); }
int demand_row(double v) { return to_px(0.15 * M + v, DEMAND_SIDE, CHART_H); }
int loading_col(double h) { return to_px(15 + 100.0 / 24 * (h + 1), LOADING_SIDE, CHART_W); }
int loading_row(double p) { return to_px(15 + p, LOADING_SIDE, CHART_H); }

int around(const Picture& p, Rgb c, int x, int y, int r = 1) {
  return p.count(c, x - r, y - r, x + r, y + r);
}

// The title and read-out band above the grid (the grid's top is at 1.19 M, row 184).
struct Band {
  int x0, y0, x1, y1;
};
constexpr Band DEMAND_TOP{60, 186, CHART_W - 1, CHART_H - 1};
constexpr Band LOADING_TOP{0, 186, CHART_W - 1, CHART_H - 1};
int in_band(const Picture& p, Rgb c, Band b) { return p.count(c, b.x0, b.y0, b.x1, b.y1); }

using DemandChart = ChartTest;
using LoadingChart = ChartTest;

TEST_F(DemandChart, GridCurveAndDotsInTheirColours) {
  Picture p = draw_demand();
  EXPECT_GT(p.count(GREY), 1000) << "26 + 26 grid lines";
  for (int h = 0; h < 24; h++)
    EXPECT_GT(around(p, BLACK, demand_col(h), demand_row(DAY_DEMAND[h])), 0) << "dot of hour " << h;
  for (int h = 0; h < 23; h++) {
    double mid = (DAY_DEMAND[h] + DAY_DEMAND[h + 1]) / 2;
    EXPECT_GT(around(p, BLUE, demand_col(h + 0.5), demand_row(mid)), 0) << "curve after hour " << h;
  }
  EXPECT_EQ(p.count(RED), 0) << "no cursor while line is 0";
}

TEST_F(DemandChart, TitleWithoutCursorReadOutWithCursor) {
  Picture title = draw_demand();
  EXPECT_GT(in_band(title, TITLE, DEMAND_TOP), 40) << "DEMANDA";
  EXPECT_EQ(in_band(title, RED, DEMAND_TOP), 0);

  line = 1;
  horario = 7;
  Picture readout = draw_demand();
  EXPECT_EQ(in_band(readout, TITLE, DEMAND_TOP), 0) << "the read-out takes the title's place";
  EXPECT_GT(in_band(readout, RED, DEMAND_TOP), 40) << "two red read-out lines";
  // Both read-out lines: "Demanda = ..." near 1.31 M, "Horario = ..." near 1.23 M.
  EXPECT_GT(readout.count(RED, 120, demand_row(1.31 * M - 0.15 * M), CHART_W - 1, CHART_H - 1), 10);
  EXPECT_GT(readout.count(RED, 120, demand_row(1.23 * M - 0.15 * M), CHART_W - 1,
                          demand_row(1.30 * M - 0.15 * M)),
            10);
}

TEST_F(DemandChart, CursorIsARedLineThroughTheCurrentHour) {
  line = 1;
  horario = 5;
  Picture p = draw_demand();
  int col = demand_col(5);
  // From the zero line (row 23) to one grid step above full scale (row 184).
  EXPECT_GT(p.count(RED, col - 1, demand_row(0) + 2, col + 1, demand_row(M)), 140);
  EXPECT_EQ(p.count(RED, 0, 0, col - 3, demand_row(M)), 0) << "nothing red left of the cursor";
  EXPECT_EQ(p.count(RED, col + 3, 0, CHART_W - 1, demand_row(M)), 0);
}

TEST_F(DemandChart, CursorFlagWithoutAnHourKeepsTheTitle) {
  line = 1;
  horario = -1;  // "l" outside interval mode
  Picture p = draw_demand();
  EXPECT_GT(in_band(p, TITLE, DEMAND_TOP), 40);
  EXPECT_EQ(p.count(RED), 0);
}

TEST_F(DemandChart, DayWithoutDemandStillDrawsGridAndFlatCurve) {
  const float none[24] = {};
  set_demand(none);
  EXPECT_GT(step1, 0);
  EXPECT_GT(shift1, 0);
  Picture p = draw_demand();
  EXPECT_GT(p.count(GREY), 1000) << "grid on a unit scale";
  // Zero demand lies on the grid's bottom line: the dots sit on row 23.
  int row = to_px(0.15, 1.4, CHART_H);
  EXPECT_GT(p.count(BLACK, 30, row - 1, 200, row + 1), 20);
  EXPECT_GT(in_band(p, TITLE, DEMAND_TOP), 40);
}

TEST_F(DemandChart, NegativeDemandFallsBackToAUnitScale) {
  float negative[24];
  for (float& v : negative) v = -5;
  set_demand(negative);
  EXPECT_FLOAT_EQ(demand_scale(), 1.0f);
  EXPECT_FLOAT_EQ(step1, 1.0f / 24);
  Picture p = draw_demand();
  EXPECT_GT(p.count(GREY), 1000);
}

TEST_F(LoadingChart, GridMeanAndMaximumCurvesInTheirColours) {
  Picture p = draw_loading();
  EXPECT_GT(p.count(GREY), 1000);
  for (int h = 0; h < 24; h++) {
    EXPECT_GT(around(p, BLACK, loading_col(h), loading_row(DAY_MEAN[h])), 0) << "mean dot " << h;
    EXPECT_GT(around(p, BLACK, loading_col(h), loading_row(DAY_MAX[h])), 0) << "max dot " << h;
  }
  for (int h = 0; h < 23; h++) {
    double mean = (DAY_MEAN[h] + DAY_MEAN[h + 1]) / 2, max = (DAY_MAX[h] + DAY_MAX[h + 1]) / 2;
    EXPECT_GT(around(p, BLUE, loading_col(h + 0.5), loading_row(mean)), 0) << "mean after " << h;
    EXPECT_GT(around(p, RED, loading_col(h + 0.5), loading_row(max)), 0) << "max after " << h;
  }
}

TEST_F(LoadingChart, MaximumCurveIsTwoPixelsWide) {
  Picture p = draw_loading();
  // Hours 0..4 climb 2 % an hour: nearly flat, so a column crosses the red curve 2 rows thick.
  int col = loading_col(1.5), row = loading_row(63);
  EXPECT_GE(p.count(RED, col, row - 3, col, row + 3), 2);
  EXPECT_LE(p.count(BLUE, col, row - 3, col, row + 3), 0);
  EXPECT_EQ(p.count(BLUE, col, loading_row(21.5) - 3, col, loading_row(21.5) + 3), 1);
}

TEST_F(LoadingChart, TitleWithoutCursorReadOutWithCursor) {
  Picture title = draw_loading();
  EXPECT_GT(in_band(title, TITLE, LOADING_TOP), 40) << "CARREGAMENTO";
  line = 1;
  horario = 3;
  Picture readout = draw_loading();
  EXPECT_EQ(in_band(readout, TITLE, LOADING_TOP), 0);
  EXPECT_GT(in_band(readout, RED, LOADING_TOP), 60) << "hour, mean and maximum lines";
  int col = loading_col(3);
  EXPECT_GT(readout.count(RED, col - 1, loading_row(0) + 2, col + 1, loading_row(100)), 140);
}

TEST_F(LoadingChart, CursorFlagWithoutAnHourKeepsTheTitle) {
  line = 1;
  horario = -1;
  Picture p = draw_loading();
  EXPECT_GT(in_band(p, TITLE, LOADING_TOP), 40);
  // An hour of -1 would put a cursor on the grid's left edge (column 28), left of hour 0's point.
  EXPECT_EQ(p.count(RED, 0, 0, loading_col(0) - 3, CHART_H - 1), 0);
  EXPECT_EQ(in_band(p, RED, LOADING_TOP), 0);
}

// Past about 104 % the maximum curve ran through "Carregamento Maximo = 112.31 %", which read
// "?12.31 %", and through the title: the band above the grid must look the same with the curves
// as without them.
TEST_F(LoadingChart, RegressionMaximumAboveTheGridLeavesReadOutsAndTitleReadable) {
  float peak[24];
  for (int h = 0; h < 24; h++) peak[h] = DAY_MAX[h];
  peak[19] = 180;  // under the title's letters
  peak[20] = 150;
  peak[21] = 112.31f;
  peak[22] = 130;
  set_loading(DAY_MEAN, peak);
  const Band above_grid{0, 187, CHART_W - 1, CHART_H - 1};
  struct Case {
    const char* what;
    int line, hour;
  };
  for (const Case& c : {Case{"read-outs of hour 21", 1, 21}, Case{"title", 0, 21}}) {
    SCOPED_TRACE(c.what);
    line = c.line;
    horario = c.hour;
    timeframe = 24;
    Picture with_curves = draw_loading();
    timeframe = 0;  // no hour plotted: grid, texts and cursor only
    Picture without = draw_loading();
    timeframe = 24;
    int differing = 0;
    for (int y = above_grid.y0; y <= above_grid.y1; y++)
      for (int x = above_grid.x0; x <= above_grid.x1; x++)
        if (with_curves.at(x, y) != without.at(x, y)) differing++;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(in_band(without, c.line ? RED : TITLE, above_grid), 40) << "the texts are there";
    // The curve still climbs to the grid's top edge on its way from hour 18 to hour 19.
    EXPECT_GT(with_curves.count(RED, loading_col(18), loading_row(100), loading_col(19),
                                loading_row(104)),
              0);
  }
}

// A maximum above the grid all day long (a network loaded beyond its capacities) left only the mean
// curve on the chart: each hour whose maximum is beyond the scale is marked in red on the grid's
// top edge; hours on the scale are not.
TEST_F(LoadingChart, HoursBeyondTheScaleAreMarkedOnTheTopEdge) {
  float peak[24];
  for (int h = 0; h < 24; h++) peak[h] = h < 12 ? 150 + 50 * h : DAY_MAX[h];
  set_loading(DAY_MEAN, peak);
  Picture p = draw_loading();
  const int top = loading_row(100 * 25.0 / 24);  // the grid's top edge
  for (int h = 0; h < 24; h++) {
    const int col = loading_col(h);
    const int red = p.count(RED, col - 2, top - 6, col + 2, top - 1);
    if (h < 12) {
      EXPECT_GT(red, 4) << "hour " << h;
    } else if (h > 12) {
      EXPECT_EQ(red, 0) << "hour " << h;
    }
  }
  // Nothing above the grid: the title keeps its band.
  EXPECT_EQ(p.count(RED, 0, top + 2, CHART_W - 1, CHART_H - 1), 0);
}

}  // namespace
