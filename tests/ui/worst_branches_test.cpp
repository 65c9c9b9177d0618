// The "Worst branches" window with real input: "w" opens it with every branch ranked as the stress
// report ranks them, a click on a title sorts, a click on a row shows that branch (detail window
// centred on it and framing it, its peak hour, its evolution window), and the rows follow a what-if
// and "Undo".
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "diagram/branch_box.h"
#include "diagram/look.h"
#include "glui/glui.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "security/n1.h"
#include "security/stress.h"
#include "tests/support/panels.h"
#include "tests/ui/viewer_harness.h"
#include "ui/control_ids.h"
#include "ui/evolution_panels.h"
#include "ui/handles.h"
#include "ui/sim_window.h"
#include "ui/worst_rows.h"

namespace {

class Worst : public ::testing::Test {
 protected:
  void SetUp() override {
    tiny_network();
    // A rated branch; the others' capacities are estimates, branch 3 has none.
    for (int k = 0; k < branch_num; ++k) branch[k].rating1 = k == 0 ? 100 : 0;
    open_viewer();
    n1_update();
    support::key_over(MainWindow, "w");
    ASSERT_TRUE(support::pump_until([] { return WorstWindow != 0 && support::mapped(WorstWindow); }));
    support::wait_panel_shown(glui_worst);
  }
  // What the table shows at a position, as its cells' texts.
  std::string cell(int position, int column) {
    char text[64];
    worst_text(worst_table->row_at(position), column, text, sizeof text);
    return text;
  }
  int branch_at(int position) { return std::stoi(cell(position, WORST_BRANCH)); }
  void click_title(int column) { support::click_panel(glui_worst, gluimpl::table_title(worst_table, column)); }
};

// The branches in the order the report ranks them.
std::vector<int> report_order() {
  std::vector<int> order;
  for (const Stress_Row& r : stress_ranking()) order.push_back(r.branch);
  return order;
}

}  // namespace

TEST_F(Worst, KeyWOpensEveryBranchRankedAsTheReportRanksThem) {
  EXPECT_EQ(support::title(WorstWindow), "Worst branches");
  ASSERT_EQ(worst_table->get_row_count(), 4);
  const std::vector<int> want = report_order();
  for (int p = 0; p < 4; ++p) EXPECT_EQ(branch_at(p), want[p]) << "position " << p;
  EXPECT_EQ(std::string(worst_status->get_name()), "4 branches, worst first by N-1 peak.  N-1: every hour screened");

  // One row's cells against the results: ends, peaks, hours, outage and capacity.
  const int p = 0, k = branch_at(p);
  const Stress_Row s = stress_ranking()[0];
  char peak[16], n1[16];
  std::snprintf(peak, sizeof peak, "%.1f", s.peak_pct);
  std::snprintf(n1, sizeof n1, "%.1f", s.n1_peak_pct);
  EXPECT_EQ(cell(p, WORST_FROM), std::to_string(branch[k].tap_bus));
  EXPECT_EQ(cell(p, WORST_TO), std::to_string(branch[k].z_bus));
  EXPECT_EQ(cell(p, WORST_PEAK), peak);
  EXPECT_EQ(cell(p, WORST_PEAK_HOUR), std::to_string(s.peak_hour));
  EXPECT_EQ(cell(p, WORST_HOURS_OVER), std::to_string(s.hours_over));
  EXPECT_EQ(cell(p, WORST_N1_PEAK), n1);
  EXPECT_EQ(cell(p, WORST_N1_HOUR), std::to_string(s.n1_peak_hour));
  EXPECT_EQ(cell(p, WORST_OUTAGE), s.n1_worst_outage >= 0 ? std::to_string(s.n1_worst_outage) : "none");
  for (int q = 0; q < 4; ++q) {
    const int b = branch_at(q);
    EXPECT_EQ(cell(q, WORST_CAPACITY), b == 0 ? "rating" : b == 3 ? "none" : "estimated") << "branch " << b;
  }

  // "w" again, over the overview this time: the same window, raised.
  const int window = WorstWindow;
  support::key_over(SubWindow3, "w");
  support::pump_for(200);
  EXPECT_EQ(WorstWindow, window);
  EXPECT_EQ(GLUI_Master.panels_height(WorstWindow), glui_worst->height);
}

TEST_F(Worst, TitleClicksSortByTheirColumn) {
  // "Peak %": largest first, then the other way; "Branch": by index.
  click_title(WORST_PEAK);
  ASSERT_TRUE(support::pump_until([] { return worst_table->get_sort_column() == WORST_PEAK; }));
  std::vector<float> peaks;
  for (int q = 0; q < 4; ++q) peaks.push_back(std::stof(cell(q, WORST_PEAK)));
  EXPECT_TRUE(std::is_sorted(peaks.rbegin(), peaks.rend())) << "largest first";
  click_title(WORST_PEAK);
  ASSERT_TRUE(support::pump_until([] { return !worst_table->get_sort_descending(); }));
  peaks.clear();
  for (int q = 0; q < 4; ++q) peaks.push_back(std::stof(cell(q, WORST_PEAK)));
  EXPECT_TRUE(std::is_sorted(peaks.begin(), peaks.end())) << "smallest first";
  click_title(WORST_BRANCH);
  ASSERT_TRUE(support::pump_until([] { return worst_table->get_sort_column() == WORST_BRANCH; }));
  for (int q = 0; q < 4; ++q) EXPECT_EQ(branch_at(q), q);

  // Closed as the window manager closes it (GLUT destroys the table before the window), "w"
  // opens it sorted as it was.
  glutDestroyWindow(WorstWindow);
  ASSERT_TRUE(support::pump_until([] { return WorstWindow == 0; }));
  support::key_over(MainWindow, "w");
  ASSERT_TRUE(support::pump_until([] { return WorstWindow != 0 && support::mapped(WorstWindow); }));
  support::wait_panel_shown(glui_worst);
  EXPECT_EQ(worst_table->get_sort_column(), WORST_BRANCH);
  for (int q = 0; q < 4; ++q) EXPECT_EQ(branch_at(q), q);
}

TEST_F(Worst, ARowClickShowsItsBranchAtItsPeakHour) {
  ASSERT_EQ(DetailWindow, 0);
  ASSERT_EQ(show_interval, 0);
  // The second row, a branch with a capacity (its evolution window opens).
  int p = 1;
  while (branch_dsp[branch_at(p)].capacity <= 0) ++p;
  const int k = branch_at(p);
  const int peak_hour = stress_ranking()[p].peak_hour;
  support::click_panel(glui_worst, gluimpl::table_row(worst_table, p), 0.2, 0.5);
  ASSERT_TRUE(support::pump_until([] { return DetailWindow != 0 && support::mapped(DetailWindow); }));
  ASSERT_TRUE(support::pump_until([k] { return evolution_window_branch(newest_evolution_panel().window) == k; }));
  support::wait_panel_shown(glui_detail);

  EXPECT_EQ(selected_branch, k);
  EXPECT_EQ(marked_branch, k);
  EXPECT_EQ(worst_table->get_int_val(), worst_table->row_at(p));
  EXPECT_EQ(show_interval, 1) << "Interval Mode comes on";
  EXPECT_EQ(horario, peak_hour);
  EXPECT_EQ(spinner->get_int_val(), peak_hour);
  EXPECT_EQ(newest_evolution_panel().hour->get_int_val(), peak_hour);

  // Centred on the branch, the whole of it and its end bars in view.
  float box[4];
  ASSERT_TRUE(branch_box(k, box));
  EXPECT_NEAR(center[0], (box[0] + box[2]) / 2, 1e-3);
  EXPECT_NEAR(center[1], (box[1] + box[3]) / 2, 1e-3);
  EXPECT_FLOAT_EQ(zoom->get_float_val(), zf);
  int left, top, right, bottom;
  detail_pixel(box[0], box[3], &left, &top);
  detail_pixel(box[2], box[1], &right, &bottom);
  const support::Geometry g = support::geometry(DetailWindow);
  const int view_h = g.h - GLUI_Master.panels_height(DetailWindow);
  EXPECT_GT(left, 0);
  EXPECT_LT(right, g.w);
  EXPECT_GT(top, 0);
  EXPECT_LT(bottom, view_h);
  EXPECT_GT(right - left, g.w / 4) << "framed at a zoom where it reads, not lost in the view";

  // The red frame round it, on the screen: its top edge above the branch's box.
  support::pump_for(100);
  const support::Picture shown = support::capture(DetailWindow);
  const int pad = static_cast<int>(8 + 0.5f * look::bar_width_px * zf * symbol_scale);
  const int y = top - pad;
  EXPECT_GT(shown.count(support::RED, left, y - 2, right, y + 2, 40), (right - left) / 2)
      << "no frame at y " << y;
}

TEST_F(Worst, RowsFollowAWhatIfAndUndo) {
  // The table as the report ranks the day, cell for cell (branch and peak).
  auto shows_the_report = [this] {
    const std::vector<Stress_Row> rows = stress_ranking();
    for (int p = 0; p < 4; ++p) {
      char peak[16];
      std::snprintf(peak, sizeof peak, "%.1f", rows[p].peak_pct);
      if (branch_at(p) != rows[p].branch || cell(p, WORST_PEAK) != peak) return false;
    }
    return true;
  };
  // Choose the branch ranked last, by a click.
  const int chosen = branch_at(3);
  support::click_panel(glui_worst, gluimpl::table_row(worst_table, 3), 0.2, 0.5);
  ASSERT_TRUE(support::pump_until([chosen] { return selected_branch == chosen; }));
  ASSERT_EQ(horario, stress_ranking()[3].peak_hour);
  const std::string peaks_before = cell(0, WORST_PEAK) + cell(1, WORST_PEAK) + cell(2, WORST_PEAK);

  // A what-if at hour 5, as the Simulation window makes it: 300 MW more at bus 3.
  horario = 5;
  sim_bus = 3;
  sim_gen = bus_dsp[2].gen[5] + 300;
  control_sim(SIM_GENERATION);
  control_sim(SIM_SIMULATE);
  ASSERT_TRUE(support::pump_until([&] { return shows_the_report(); })) << "the rows did not follow the what-if";
  EXPECT_NE(cell(0, WORST_PEAK) + cell(1, WORST_PEAK) + cell(2, WORST_PEAK), peaks_before);
  EXPECT_EQ(worst_row(worst_table->get_int_val()).branch, chosen) << "the chosen branch stays chosen";

  control_sim(SIM_UNDO);
  ASSERT_TRUE(support::pump_until([&] { return shows_the_report(); })) << "the rows did not follow Undo";
  EXPECT_EQ(cell(0, WORST_PEAK) + cell(1, WORST_PEAK) + cell(2, WORST_PEAK), peaks_before);
  EXPECT_EQ(worst_row(worst_table->get_int_val()).branch, chosen);
}
