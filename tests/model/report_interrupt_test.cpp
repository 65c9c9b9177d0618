// Ctrl+C ends gridday-report at once with status 130, and never in the middle of a CSV row:
// before any output (here while the report waits for a locked table) nothing reaches stdout;
// while the CSV goes out, stdout ends with a whole line.
#include <gtest/gtest.h>
#include <mysql.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "db_tables.h"

namespace {

using Report_Interrupt = Db_Test;

// A report started with its stdout and stderr on pipes of ours.
struct Running_Report {
  pid_t pid = -1;
  int out = -1, err = -1;
  std::string out_text, err_text;

  explicit Running_Report(const std::string& args) {
    int o[2], e[2];
    if (pipe(o) != 0 || pipe(e) != 0) return;
    pid = fork();
    if (pid == 0) {
      dup2(o[1], STDOUT_FILENO);
      dup2(e[1], STDERR_FILENO);
      close(o[0]);
      close(e[0]);
      signal(SIGINT, SIG_DFL);
      execl("/bin/sh", "sh", "-c", (std::string("exec '") + GRIDDAY_REPORT_EXE + "' " + args).c_str(), (char*)nullptr);
      _exit(127);
    }
    close(o[1]);
    close(e[1]);
    out = o[0];
    err = e[0];
  }

  // Reads from fd into text until `until` shows in it, the pipe ends or 60 s pass. True when seen.
  static bool read_until(int fd, std::string& text, const std::string& until) {
    char buf[4096];
    for (int waited = 0; text.find(until) == std::string::npos && waited < 600; ++waited) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return text.find(until) != std::string::npos;
      text.append(buf, static_cast<size_t>(n));
    }
    return text.find(until) != std::string::npos;
  }

  // Everything left on both pipes, then the exit status (-1 when killed by a signal).
  int finish() {
    read_until(out, out_text, std::string(1, '\0'));  // to the end
    read_until(err, err_text, std::string(1, '\0'));
    int status = 0;
    waitpid(pid, &status, 0);
    close(out);
    close(err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(Report_Interrupt, BeforeAnyOutputNothingReachesStdout) {
  chain(3);
  MYSQL* lock = admin_session();
  ASSERT_NE(lock, nullptr);
  ASSERT_EQ(mysql_query(lock, "LOCK TABLES 176_BUS WRITE"), 0) << mysql_error(lock);
  Running_Report r("n1");
  ASSERT_GT(r.pid, 0);
  // The report now waits for the table.
  ASSERT_TRUE(Running_Report::read_until(r.err, r.err_text, "Query for using quorvandel made...\n")) << r.err_text;
  kill(r.pid, SIGINT);
  EXPECT_EQ(r.finish(), 130) << r.err_text;
  EXPECT_EQ(r.out_text, "");
  EXPECT_EQ(r.err_text.find("BUSES, QUERY IS OK"), std::string::npos) << r.err_text;
  mysql_close(lock);
}

TEST_F(Report_Interrupt, WhileWritingStdoutEndsWithAWholeRow) {
  chain(400);  // 399 branches: 9,576 rows, far more than a pipe holds
  Running_Report r("-q flows");
  ASSERT_GT(r.pid, 0);
  // The first rows are out and the report waits for the pipe to drain.
  ASSERT_TRUE(Running_Report::read_until(r.out, r.out_text, "\n")) << r.err_text;
  kill(r.pid, SIGINT);
  EXPECT_EQ(r.finish(), 130) << r.err_text;
  ASSERT_FALSE(r.out_text.empty());
  EXPECT_EQ(r.out_text.back(), '\n');
  EXPECT_LT(r.out_text.size(), 9576u * 30) << "the report went on to the end";
  EXPECT_EQ(r.out_text.rfind("branch,hour,from_bus,to_bus,", 0), 0u);
}

}  // namespace
