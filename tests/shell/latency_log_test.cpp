// The latency log in a real window: an event ends with the frames that show it, not with a later
// frame of a window it awaited twice (showing a branch opens the detail window, which awaits it
// too; the frame taking its mark off came seconds later and was taken for the answer).
#include <gtest/gtest.h>
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "runtime/latency_log.h"
#include "tests/support/windows.h"

namespace {

void display() {
  glClearColor(1, 1, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
  latency_frame_presented();
}

std::string contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(LatencyLog, AnEventEndsWithTheFirstFrameOfAWindowItAwaitedTwice) {
  char path[] = "/tmp/gridday-latency-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  setenv("GRIDDAY_LATENCY_LOG", path, 1);  // read once, at the first question
  ASSERT_TRUE(latency_logging());
  ASSERT_TRUE(support::init_glut());
  const int w = support::open_window("latency", 10, 10, 120, 80, display);
  support::pump();

  latency_input("row");
  latency_await(w);
  latency_await(w);  // showing the window awaits it as well
  glutPostWindowRedisplay(w);
  // The answer is written once the views are quiet; a frame of the same window 3 s later (a mark
  // taken off) must not end the event.
  const double start = latency_now_ms();
  support::pump_until([&] { return !contents(path).empty() || latency_now_ms() - start > 3000; });
  glutPostWindowRedisplay(w);
  ASSERT_TRUE(support::pump_until([&] { return !contents(path).empty(); }));

  char action[16] = "";
  double ms = -1;
  ASSERT_EQ(std::sscanf(contents(path).c_str(), "%15s %lf", action, &ms), 2) << contents(path);
  EXPECT_STREQ(action, "row");
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, 3000);
  std::remove(path);
}
