// The windows every chart test draws into: the two main charts and an evolution chart, each a real
// GLUT window of the size the program gives it, with the program's display and reshape callbacks.
#pragma once

#include <gtest/gtest.h>

#include "chart_window.h"

constexpr int CHART_W = 264, CHART_H = 217;  // both main charts
constexpr int EVOLUTION_W = 292, EVOLUTION_H = 220;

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
  // Draw through the program's display callbacks and read what the window shows.
  Picture draw_demand();
  Picture draw_loading();
  Picture draw_evolution();
};

// A demand day: low at night, peak of 1000 MW at hour 12.
extern const float DAY_DEMAND[24];
extern const float DAY_MEAN[24];  // 20..40 %
extern const float DAY_MAX[24];   // 60..95 %
