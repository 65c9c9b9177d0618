// Chart test windows and the shared day used by the chart tests.
#include "chart_fixture.h"

#include <cmath>

#include "charts/hover.h"
#include "model/state.h"
#include "shell/callbacks.h"

// Gives the chart tests three real GLUT windows, opened once and shared, and puts the program's
// globals into a known state before each test. The window ids have to be in place before the
// demand is set, since that step selects the windows by id to recompute their layout. The draw
// functions then run the program's own callbacks and read the pixels back.
Evolution_Panel evolution_chart;

const float DAY_DEMAND[24] = {400, 380, 360, 350, 360, 420, 520, 640, 760, 850, 920, 980,
                              1000, 970, 940, 900, 880, 900, 950, 930, 820, 700, 560, 460};
const float DAY_MEAN[24] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                            32, 33, 34, 35, 36, 37, 38, 39, 40, 38, 30, 22};
const float DAY_MAX[24] = {60, 62, 64, 66, 68, 70, 72, 74, 76, 78, 80, 82,
                           84, 86, 88, 90, 92, 95, 90, 85, 80, 75, 70, 65};

const Chart_Windows& chart_windows() {
  static Chart_Windows w = [] {
    Chart_Windows c;
    // Side by side down the screen, so that no chart window covers another.
    c.demand = support::open_window("demand", 1000, 10, CHART_W, CHART_H, display1);
    glutReshapeFunc(reshape1);
    c.loading = support::open_window("loading", 1000, 260, CHART_W, CHART_H, display2);
    glutReshapeFunc(reshape2);
    // The branch is read when the callback runs, so a test may change it after the window is open.
    c.evolution = support::open_window("evolution", 985, 500, EVOLUTION_W, EVOLUTION_H, [] { display4(evolution_chart.branch); });
    glutReshapeFunc([](int w, int h) { reshape_ev(w, h, evolution_chart.branch); });
    support::pump(5);
    return c;
  }();
  return w;
}

void ChartTest::SetUp() {
  const Chart_Windows& w = chart_windows();
  reset_state();
  hover_off();
  SubWindow1 = w.demand;
  SubWindow2 = w.loading;
  // A fresh panel drops the branch and the control pointers a previous test left.
  evolution_chart = Evolution_Panel{};
  evolution_chart.window = w.evolution;
  set_demand(DAY_DEMAND);
  set_loading(DAY_MEAN, DAY_MAX);
}

void ChartTest::set_demand(const float* demand) {
  // Starting from the first hour rather than 0 lets an all-negative day keep a negative peak.
  max_demanda_L = demand[0];
  for (int h = 0; h < 24; h++) {
    demanda_L[h] = demand[h];
    if (demand[h] > max_demanda_L) max_demanda_L = demand[h];
  }
  for (int win : {SubWindow1, SubWindow2, evolution_chart.window}) {
    glutSetWindow(win);
    init();
  }
  // Reshaping follows init(), which works out the layout from the new peak.
  glutSetWindow(SubWindow1);
  reshape1(CHART_W, CHART_H);
  glutSetWindow(SubWindow2);
  reshape2(CHART_W, CHART_H);
}

void ChartTest::set_loading(const float* mean, const float* max) {
  for (int h = 0; h < 24; h++) {
    carregamento_perc[h] = mean[h];
    max_carregamento_perc[h] = max[h];
  }
}

// GLUT calls a display callback with its window current: so do these.
Picture ChartTest::draw_demand() {
  glutSetWindow(SubWindow1);
  display1();
  return shown(SubWindow1);
}

Picture ChartTest::draw_loading() {
  glutSetWindow(SubWindow2);
  display2();
  return shown(SubWindow2);
}

Picture ChartTest::draw_evolution() {
  glutSetWindow(evolution_chart.window);
  // set_demand does not reshape this window, and the reshape depends on the branch shown.
  reshape_ev(EVOLUTION_W, EVOLUTION_H, evolution_chart.branch);
  display4(evolution_chart.branch);
  return shown(evolution_chart.window);
}

Picture shown(int window) { return support::capture(window, support::Rows::bottom_up); }

// Hour 0 of a 1000 MW day lies at 191.67 of 1400, which over 264 pixels is 36.14, so column 36.
int to_px(double chart, double side, int pixels) {
  return static_cast<int>(std::floor(chart / side * pixels));
}
