// Progress of long work: nothing for short work; a line when it has run past the quiet time and one
// when it ends, to a pipe; the terminal's text with percent and time left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "import/progress.h"
#include "model/progress.h"

namespace {

// What was written to the pipe, once its write end is closed.
std::string drain(int fd) {
  std::string s;
  char buf[512];
  ssize_t got;
  while ((got = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(got));
  return s;
}

TEST(Progress, ShortWorkPrintsNothing) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  FILE* out = fdopen(fds[1], "w");
  bool ran = false;
  run_with_progress("gridday-import", "laying out", 1, [&] { ran = true; }, out, 60);
  std::fclose(out);
  EXPECT_TRUE(ran);
  EXPECT_EQ(drain(fds[0]), "");
  close(fds[0]);
}

// The work ends only once it has read the start line: no timing involved.
TEST(Progress, LongWorkToAPipeGivesALineAtStartAndEnd) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  FILE* out = fdopen(fds[1], "w");
  std::string seen;
  run_with_progress("gridday-import", "laying out 13659 buses with Graphviz sfdp", 10,
                    [&] {
                      char c;
                      while (read(fds[0], &c, 1) == 1 && c != '\n') seen += c;
                    },
                    out, 0.01);
  std::fclose(out);
  std::string rest = drain(fds[0]);
  close(fds[0]);
  EXPECT_EQ(seen, "gridday-import: laying out 13659 buses with Graphviz sfdp (about 10 s)...");
  EXPECT_EQ(rest.rfind("gridday-import: laying out 13659 buses with Graphviz sfdp: done in ", 0), 0u) << rest;
  EXPECT_EQ(rest.back(), '\n');
  EXPECT_EQ(rest.find('\n'), rest.size() - 1) << rest;
}

// -q: however long the work, no line.
TEST(Progress, QuietPrintsNothingHoweverLong) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  FILE* out = fdopen(fds[1], "w");
  bool ran = false;
  quiet_progress = true;
  run_with_progress("gridday-import", "laying out", 1, [&] { usleep(200000); ran = true; }, out, 0.001);
  quiet_progress = false;
  std::fclose(out);
  EXPECT_TRUE(ran);
  EXPECT_EQ(drain(fds[0]), "");
  close(fds[0]);
}

TEST(Progress, TerminalTextGivesPercentAndTimeLeft) {
  EXPECT_EQ(progress_text("p", "w", 3, 12), "p: w: 25 %, about 9 s left");
  EXPECT_EQ(progress_text("p", "w", 0, 12), "p: w:  0 %, about 12 s left");
  EXPECT_EQ(progress_text("p", "w", 13, 12), "p: w: 99 %, taking longer than expected (13 s so far)");
}

}  // namespace
