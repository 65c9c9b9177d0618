// Ways out of gridday: Escape in a chart ends it with status 0; a network that cannot be loaded
// ends it with a non-zero status before any window opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "app_session.h"

namespace {

const char* MAIN_TITLE = "176 Zar Ized Ozoz Odarura - MAIN WINDOW";

class AppExit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(load_sample_network()); }
  void TearDown() override { app.stop(); }
  App app;
  Desktop screen;
};

// Desktop points inside each chart (the main window sits at (20, 20), no window manager).
struct Chart_Point {
  const char* chart;
  int x, y;
};

TEST_F(AppExit, EscapeInAChartEndsTheProgramWithStatusZero) {
  for (Chart_Point p : {Chart_Point{"demand chart", 20 + 2 + 130, 20 + 2 + 100},
                        Chart_Point{"loading chart", 20 + 2 + 130, 20 + 221 + 100}}) {
    SCOPED_TRACE(p.chart);
    app.start();
    ASSERT_NE(screen.find_window(app.pid(), MAIN_TITLE, 20), 0u) << app.errors();
    // Focus follows the pointer without a window manager.
    ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(p.x) + " " + std::to_string(p.y)));
    ASSERT_TRUE(xdotool("key Escape"));
    int status = -1;
    ASSERT_TRUE(app.wait_exit(10, &status)) << "still running after Escape";
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    app.stop();
  }
}

TEST_F(AppExit, UnreachableDatabaseEndsWithoutAWindowAndNonZeroStatus) {
  app.start({"GRIDDAY_DB_SOCKET=/nonexistent/gridday.sock", "GRIDDAY_DUMP_CONTROLS=1"});
  int status = -1;
  ASSERT_TRUE(app.wait_exit(20, &status)) << "it should give up, not open its windows";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_FALSE(app.errors().empty() && app.output().empty()) << "says what is wrong";
  EXPECT_EQ(app.output().find("control 1 "), std::string::npos) << "no control strip was built";
}

}  // namespace
