// Ways out of gridday: Escape in a chart ends it with status 0; a network that cannot be loaded
// ends it with a non-zero status before any window opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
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
    app.start({"GRIDDAY_PRINT_RECTS=1"});
    ASSERT_NE(screen.find_window(app.pid(), MAIN_TITLE, 20), 0u) << app.errors();
    ASSERT_TRUE(app.wait_output("rects done", 20)) << "not fully started";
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

// "rect main/Quit x y w h" from the program's layout report: the button in main-window pixels.
bool quit_rect(const std::string& out, int* x, int* y, int* w, int* h) {
  auto at = out.find("rect main/Quit ");
  return at != std::string::npos &&
         std::sscanf(out.c_str() + at, "rect main/Quit %d %d %d %d", x, y, w, h) == 4;
}

TEST_F(AppExit, QuitEndsTheProgramWithStatusZero) {
  app.start({"GRIDDAY_PRINT_RECTS=1"});
  ASSERT_NE(screen.find_window(app.pid(), MAIN_TITLE, 20), 0u) << app.errors();
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(app.wait_output("rects done", 20)) << app.output();
  ASSERT_TRUE(quit_rect(app.output(), &x, &y, &w, &h)) << app.output();
  EXPECT_GT(x + w / 2, 891 / 2) << "Quit sits at the right";
  EXPECT_GT(y, 438) << "in the strip below the graphic area";
  // A press held for a moment, so a per-frame toolkit sees both halves.
  ASSERT_TRUE(xdotool("mousemove --sync " + std::to_string(20 + x + w / 2) + " " +
                      std::to_string(20 + y + h / 2) +
                      " sleep 0.1 mousedown 1 sleep 0.1 mouseup 1"));
  int status = -1;
  ASSERT_TRUE(app.wait_exit(10, &status)) << "still running after Quit";
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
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
