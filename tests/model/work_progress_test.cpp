// Progress lines of long work: the text, quick work silent, a pipe's start and end lines, a
// terminal's rewritten line; work that cannot say how far it is, timed against what it should take.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "model/progress.h"
#include "model/work_progress.h"

namespace {

std::string written(FILE* f) {
  std::string text;
  std::rewind(f);
  char buf[1024];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text;
}

TEST(Work_Progress, TextGivesPercentAndTimeLeft) {
  EXPECT_EQ(work_progress_text("gridday-report", "N-1 screening", 10, 0.25),
            "gridday-report: N-1 screening: 25 %, about 30 s left");
  EXPECT_EQ(work_progress_text("p", "w", 3, 0.999), "p: w: 99 %, about 1 s left");  // never 100 % before the end
  EXPECT_EQ(work_progress_text("p", "w", 4, 0), "p: w: 0 % after 4 s");
}

TEST(Work_Progress, QuickWorkPrintsNothing) {
  FILE* f = std::tmpfile();
  Work_Progress meter("p", "w", f, 1000, false);
  meter.update(0.5);
  meter.update(1);
  meter.finish();
  EXPECT_EQ(written(f), "");
}

TEST(Work_Progress, PipeGetsOneLineAtStartAndOneAtTheEnd) {
  FILE* f = std::tmpfile();
  Work_Progress meter("p", "w", f, 0, false);
  meter.update(0.5);
  meter.update(0.6);
  meter.update(0.9);
  meter.finish();
  meter.finish();  // once
  const std::string text = written(f);
  EXPECT_EQ(text.rfind("p: w: 50 %, about ", 0), 0u) << text;
  EXPECT_EQ(text.find('\n'), text.find(" s left") + 7) << text;
  EXPECT_NE(text.find("\np: w: done in "), std::string::npos) << text;
  int lines = 0;
  for (char c : text) lines += c == '\n';
  EXPECT_EQ(lines, 2) << text;
}

TEST(Work_Progress, TerminalLineIsRewrittenAndEndsWithTheEnd) {
  FILE* f = std::tmpfile();
  Work_Progress meter("p", "w", f, 0, true);
  meter.update(0.5);
  meter.finish();
  const std::string text = written(f);
  EXPECT_EQ(text.rfind("\rp: w: 50 %", 0), 0u) << text;
  EXPECT_NE(text.find("\rp: w: done in "), std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line, rewritten";
}

// What was written to the pipe, once its write end is closed.
std::string drain(int fd) {
  std::string s;
  char buf[512];
  ssize_t got;
  while ((got = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(got));
  return s;
}

TEST(Run_With_Progress, ShortWorkPrintsNothing) {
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
TEST(Run_With_Progress, LongWorkToAPipeGivesALineAtStartAndEnd) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  FILE* out = fdopen(fds[1], "w");
  std::string seen;
  run_with_progress("gridday-import", "laying out 13659 buses with Graphviz sfdp", 1000,
                    [&] {
                      char c;
                      while (read(fds[0], &c, 1) == 1 && c != '\n') seen += c;
                    },
                    out, 0.01);
  std::fclose(out);
  std::string rest = drain(fds[0]);
  close(fds[0]);
  EXPECT_EQ(seen.rfind("gridday-import: laying out 13659 buses with Graphviz sfdp: 0 %", 0), 0u) << seen;
  EXPECT_EQ(rest.rfind("gridday-import: laying out 13659 buses with Graphviz sfdp: done in ", 0), 0u) << rest;
  EXPECT_EQ(rest.back(), '\n');
  EXPECT_EQ(rest.find('\n'), rest.size() - 1) << rest;
}

// -q: however long the work, no line.
TEST(Run_With_Progress, QuietPrintsNothingHoweverLong) {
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

}  // namespace
