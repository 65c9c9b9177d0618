// The detail view follows the hour, with real input (xdotool) on the real windows: in interval
// mode its loading pies are those of the hour the charts show, whichever control changed it.
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <string>

#include "charts/chart_frame.h"
#include "charts/loading_chart.h"
#include "glui/glui.h"
#include "ui/handles.h"
#include "model/state.h"
#include "shell/callbacks.h"
#include "tests/support/panels.h"
#include "tests/support/windows.h"
#include "tests/ui/viewer_harness.h"

namespace {

// A pixel column of the loading chart whose click selects hour h, in the middle of the columns
// that do (-1 when none).
int loading_column_of_hour(int h) {
  const support::Geometry g = support::geometry(SubWindow2);
  int first = -1, last = -1;
  for (int px = 0; px < g.w; ++px) {
    const double x = (px + 0.5) * LOADING_WORLD / g.w;
    if (hour_at(x, shift2, step2) != h) continue;
    if (first < 0) first = px;
    last = px;
  }
  return first < 0 ? -1 : (first + last) / 2;
}

}  // namespace

// The detail view kept the pies of the hour before: an hour chosen with the arrow keys or a
// click on a chart, and Interval Mode switched off and on, redrew the charts and the overview
// only.
TEST(DetailFollowsHour, RegressionDetailViewKeepsTheHourBefore) {
  tiny_network();
  // Every branch loaded above the overload threshold at odd hours only: a pie on each marker
  // then, none at even hours.
  for (int i = 0; i < branch_num; ++i)
    for (int h = 0; h < HOURS; ++h) branch_dsp[i].percent[h] = h % 2 ? 95.0f : 5.0f;
  open_viewer();
  support::wait_panel_shown(glui_main);
  support::click_panel(glui_main, support::control_rect(main_checkbox), 0.1, 0.5);  // "Interval Mode"
  ASSERT_TRUE(support::pump_until([] { return show_interval == 1 && horario == 0; }));

  // The detail window at zoom 2 on the middle of the ring, moved right of the charts so that
  // they and the strip's left end stay uncovered while it stays on top (a raise would redraw it).
  support::click_window(SubWindow3, 310, 218);
  ASSERT_TRUE(support::pump_until([] { return DetailWindow != 0 && support::mapped(DetailWindow); }));
  support::wait_panel_shown(glui_detail);
  glutSetWindow(DetailWindow);
  glutPositionWindow(330, 40);
  ASSERT_TRUE(support::pump_until([] { return support::geometry(DetailWindow).x >= 330; }, 10000));

  const support::Picture even = detail_diagram_redrawn();
  horario = 1;
  const support::Picture odd = detail_diagram_redrawn();
  horario = 0;
  ASSERT_FALSE(same_detail_diagram(even, odd)) << "the pies of an odd hour show in the detail view";
  ASSERT_TRUE(same_detail_diagram(detail_diagram_redrawn(), even));

  struct Step {
    const char* what;
    void (*act)();
    bool (*done)();
  };
  const Step steps[] = {
      {"Right over the demand chart", [] { support::key_over(SubWindow1, "Right"); }, [] { return horario == 1; }},
      {"Right over the loading chart", [] { support::key_over(SubWindow2, "Right"); }, [] { return horario == 2; }},
      {"Left over the demand chart", [] { support::key_over(SubWindow1, "Left"); }, [] { return horario == 1; }},
      {"click on hour 6 of the loading chart",
       [] { support::click_window(SubWindow2, loading_column_of_hour(6), 60); }, [] { return horario == 6; }},
      {"click on hour 9 of the loading chart",
       [] { support::click_window(SubWindow2, loading_column_of_hour(9), 60); }, [] { return horario == 9; }},
      {"Interval Mode off", [] { support::click_panel(glui_main, support::control_rect(main_checkbox), 0.1, 0.5); },
       [] { return show_interval == 0; }},
      {"Interval Mode on again", [] { support::click_panel(glui_main, support::control_rect(main_checkbox), 0.1, 0.5); },
       [] { return show_interval == 1 && horario == 0; }},
      {"Right over the demand chart after Interval Mode", [] { support::key_over(SubWindow1, "Right"); },
       [] { return horario == 1; }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    ASSERT_TRUE(support::pump_until(s.done, 10000)) << "hour " << horario << ", interval " << show_interval;
    const support::Picture shown = detail_diagram();
    EXPECT_TRUE(same_detail_diagram(shown, detail_diagram_redrawn())) << "the detail view shows another hour";
  }
}
