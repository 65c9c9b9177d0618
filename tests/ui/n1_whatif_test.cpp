// The background N-1 and what the user changes, with real input: "Simulate" screens only its hour
// again (from what the day's screening kept), "Undo" puts the kept results back without screening;
// and when memory runs out during the screening (a real address-space limit), the viewer goes on
// with the base loading, says so in the N-1 legend and on the console, and a what-if tries again.
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "diagram/look.h"
#include "glui/glui.h"
#include "ui/handles.h"
#include "model/loadflow.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_background.h"
#include "tests/support/network.h"
#include "tests/support/panels.h"
#include "tests/ui/viewer_harness.h"
#include "ui/commands.h"
#include "ui/control_ids.h"
#include "ui/idle.h"

using namespace support;

namespace {

// Every screening in the background, however small, for the test's life.
class Background_N1 : public ::testing::Test {
 protected:
  void SetUp() override {
    loadflow_keep_factor = true;
    saved_work = n1_background_work;
    n1_background_work = 0;
  }
  void TearDown() override {
    n1_stop_background();
    n1_background_work = saved_work;
  }
  double saved_work = 0;
};

// Interval mode on, then "Simulation" in the control strip clicked: the Simulation window.
void open_simulation_window() {
  show_interval = 1;
  glutSetWindow(MainWindow);
  control_show(SHOW_INTERVAL_MODE);
  pump();
  click_panel(glui_main, control_rect(simula));
  ASSERT_TRUE(pump_until([] { return glui_sim != nullptr; }));
  wait_panel_shown(glui_sim);
}

GLUI_Control* sim_button(const std::string& name) {
  for (GLUI_Control* c : glui_sim->get_controls())
    if (name == c->get_name()) return c;
  return nullptr;
}

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<float> worst_percents() {
  std::vector<float> v;
  for (const N1_Hourly& r : n1_dsp) v.insert(v.end(), r.worst_percent, r.worst_percent + HOURS);
  return v;
}

// Width of the N-1 legend's box in the overview for this text (as Plot_View_Legend sizes it), and
// the black pixels of the box's top edge there now.
int legend_width_for(const char* text) {
  return glutBitmapLength(look::text_font(), reinterpret_cast<const unsigned char*>(text)) + 12;
}
int legend_width() {
  const Picture p = capture(SubWindow3);
  return p.count(BLACK, 0, 6, p.w - 1, 6);  // the box's top edge, 6 pixels below the window's top
}

long vm_size_bytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long kb = 0;
  while (status >> key)
    if (key == "VmSize:" && status >> kb) return kb * 1024;
  return 0;
}

}  // namespace

TEST_F(Background_N1, SimulateScreensOnlyItsHourAgainAndUndoPutsTheKeptResultsBack) {
  tiny_network();
  n1_forget();
  open_viewer();
  testing::internal::CaptureStdout();
  myGlutIdle();  // start-up: the whole day
  ASSERT_TRUE(pump_until([] { return !n1_screening(); }));
  const std::vector<float> day = worst_percents();

  open_simulation_window();
  const int h = horario;
  ASSERT_TRUE(hour_is_valid(h));
  const float flow_before = branch_dsp[0].flow[h];
  type_into(glui_sim, sim_bus_spinner, "3");
  const int typed = static_cast<int>(bus_dsp[2].gen[h]) + 40;
  type_into(glui_sim, sim_gen_spinner, std::to_string(typed));
  click_panel(glui_sim, control_rect(sim_button("Simulate")));
  ASSERT_TRUE(pump_until([&] { return branch_dsp[0].flow[h] != flow_before && !n1_screening(); }));
  EXPECT_TRUE(n1_hour_screened(h));
  const std::vector<float> what_if = worst_percents();

  click_panel(glui_sim, control_rect(sim_button("Undo")));
  ASSERT_TRUE(pump_until([&] { return branch_dsp[0].flow[h] == flow_before; }));
  pump();
  EXPECT_FALSE(n1_screening());
  for (int o = 0; o < HOURS; ++o) EXPECT_TRUE(n1_hour_screened(o)) << "hour " << o;
  EXPECT_EQ(worst_percents(), day) << "Undo gets the day's kept results back";

  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(count_of(out, "N-1 SCREENING OF 24 HOURS IN THE BACKGROUND"), 1) << out;
  EXPECT_EQ(count_of(out, "N-1 SCREENING OF 1 HOURS IN THE BACKGROUND"), 1) << out;  // Simulate's hour only
  EXPECT_EQ(count_of(out, "N-1 SCREENING OF"), 2) << "Undo screened nothing\n" << out;

  // The what-if's results are those of screening its day whole.
  bus_dsp[2].gen[h] = static_cast<float>(typed);
  simulator(h);
  n1_stop_background();
  n1_forget();
  n1_update();
  EXPECT_EQ(worst_percents(), what_if);
}

// A ring with chords of 5,000 buses and 10,000 branches: the screening's worst cases take about
// 27 MB, far above what the limit leaves.
TEST_F(Background_N1, OutOfMemoryLeavesTheBaseLoadingSaysSoAndAWhatIfTriesAgain) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer maps terabytes of shadow memory: no address-space limit fits it";
#endif
  const int buses = 5000;
  ring_with_chords_day(buses);
  horario = -1;
  n1_forget();
  open_viewer();
  key_over(SubWindow3, "n");
  ASSERT_TRUE(pump_until([] { return n1_view == 1; }));

  // Start-up's screening under an address-space limit a little above what the viewer uses now.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
  rlimit tight = saved;
  tight.rlim_cur = static_cast<rlim_t>(vm_size_bytes() + (12l << 20));
  testing::internal::CaptureStderr();
  ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
  myGlutIdle();
  while (n1_screening()) n1_collect();  // no drawing meanwhile: only the screening meets the limit
  ASSERT_EQ(setrlimit(RLIMIT_AS, &saved), 0);

  const std::string why = n1_failure();
  EXPECT_FALSE(why.empty());
  for (int hour = 0; hour < HOURS; ++hour) {
    EXPECT_FALSE(n1_hour_screened(hour));
    EXPECT_EQ(n1_dsp[7].worst_percent[hour], branch_dsp[7].percent[hour]) << "the base loading stands";
  }
  const std::string failed = "N-1 VIEW: screening failed (" + why + "), base loading shown";
  ASSERT_TRUE(pump_until([&] { return legend_width() == legend_width_for(failed.c_str()); })) << legend_width();
  key_over(SubWindow3, "n");  // the view off and on again: still running, still saying so
  ASSERT_TRUE(pump_until([] { return n1_view == 0 && legend_width() == 0; }));
  key_over(SubWindow3, "n");
  ASSERT_TRUE(pump_until([&] { return n1_view == 1 && legend_width() == legend_width_for(failed.c_str()); }));

  // A what-if tries again, with the memory back.
  open_simulation_window();
  click_panel(glui_sim, control_rect(sim_button("Simulate")));
  const int named = legend_width_for("N-1 VIEW: worst loading after any single branch outage");
  ASSERT_TRUE(pump_until([&] { return !n1_screening() && legend_width() == named; }, 300000)) << legend_width();
  EXPECT_TRUE(n1_failure().empty());
  for (int hour = 0; hour < HOURS; ++hour) EXPECT_TRUE(n1_hour_screened(hour)) << hour;
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_of(err, "N-1 screening failed: " + why + ";"), 1) << err;
}
