// The windows every chart test draws into: the two main charts and an evolution chart, each a real
// GLUT window of the size the program gives it, with the program's display and reshape callbacks.
#pragma once

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include "charts/evolution_chart.h"
#include "tests/support/picture.h"
#include "tests/support/windows.h"

using support::Picture;
using support::Rgb;
using support::BLACK;
using support::BLUE;
using support::GREY;
using support::RED;
using support::WHITE;

// title_color (0, 0.5, 0.7) in 8 bits.
constexpr Rgb TITLE{0, 128, 179};

// Pixel column / row of a chart point, for a projection 0..side over `pixels` pixels.
int to_px(double chart, double side, int pixels);

constexpr int CHART_W = 264, CHART_H = 217;  // both main charts
constexpr int EVOLUTION_W = 292, EVOLUTION_H = 220;

// The evolution chart under test: its window (the fixture's) and the branch it shows.
extern Evolution_Panel evolution_chart;

struct Chart_Windows {
  int demand = 0, loading = 0, evolution = 0;
};
const Chart_Windows& chart_windows();  // opened on first use

// Start-up state for a test: every global back to its start, the window ids set, the chart
// layout computed by init() from a day whose demand peaks at `max_demand` MW.
class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // demanda_L[h] = demand[h], max_demanda_L = its largest, then init() for every chart window.
  void set_demand(const float* demand);
  void set_loading(const float* mean, const float* max);
  // Draw through the program's display callbacks and read what the window shows, rows from the
  // bottom as in the charts' own coordinates.
  Picture draw_demand();
  Picture draw_loading();
  Picture draw_evolution();
};

// What a chart window shows now, rows from the bottom.
Picture shown(int window);

// A demand day: low at night, peak of 1000 MW at hour 12.
extern const float DAY_DEMAND[24];
extern const float DAY_MEAN[24];  // 20..40 %
extern const float DAY_MAX[24];   // 60..95 %
