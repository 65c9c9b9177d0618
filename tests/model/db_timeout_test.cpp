// A server that does not answer, or a table a writer keeps locked, ends both programs within the
// limits of their settings, with one clear line and a non-zero status; nothing waits without end.
#include <gtest/gtest.h>

#include <mysql.h>
#undef NAME_LEN

#include <signal.h>

#include <chrono>
#include <string>

#include "db_tables.h"

namespace {

using Timeouts = Db_Test;

// The last line of a text.
std::string last_line(const std::string& text) {
  std::vector<std::string> lines = lines_of(text);
  return lines.empty() ? "" : lines.back();
}

// Holds a write lock on a table through a session of its own, as a writer would, until destroyed.
struct Writer_Lock {
  MYSQL* session;
  explicit Writer_Lock(const char* table) : session(admin_session()) {
    std::string statement = std::string("LOCK TABLES ") + table + " WRITE";
    if (session && mysql_query(session, statement.c_str()) != 0)
      ADD_FAILURE() << statement << ": " << mysql_error(session);
  }
  ~Writer_Lock() {
    if (session) mysql_close(session);
  }
};

// Freezes the test server (SIGSTOP) until destroyed.
struct Frozen_Server {
  long pid;
  Frozen_Server() : pid(server_pid()) {
    if (pid <= 0 || kill(static_cast<pid_t>(pid), SIGSTOP) != 0) ADD_FAILURE() << "cannot stop the server";
  }
  ~Frozen_Server() {
    if (pid > 0) kill(static_cast<pid_t>(pid), SIGCONT);
  }
};

struct Timed_Run {
  Report_Run run;
  double seconds;
};

// Both programs load the network the same way before anything else (the viewer opens no window
// when it cannot): each must give up.
Timed_Run run_timed(const char* exe) {
  auto t0 = std::chrono::steady_clock::now();
  Report_Run r = run_program(exe, "", 120);
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return Timed_Run{r, s};
}

struct ProgramCase {
  const char* name;
  const char* exe;
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

class Giving_Up : public Db_Test, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(Giving_Up, TableLockedByAWriterEndsAfterTheLockLimit) {
  chain(3);
  setenv("GRIDDAY_DB_LOCK_TIMEOUT", "1", 1);
  Writer_Lock lock("176_BUS");
  Timed_Run t = run_timed(GetParam().exe);
  EXPECT_EQ(t.run.status, 1) << t.run.err;
  EXPECT_EQ(last_line(t.run.err),
            "gridday: table 176_BUS stayed locked by another session for 1 s (GRIDDAY_DB_LOCK_TIMEOUT); no network "
            "loaded");
  EXPECT_LT(t.seconds, 60);
  EXPECT_EQ(t.run.err.find("Error"), std::string::npos) << "one clear line, not the library's: " << t.run.err;
}

// A lock limit longer than the read limit: the read limit ends the wait.
TEST_P(Giving_Up, ServerSilentWhileReadingEndsAfterTheReadLimit) {
  chain(3);
  setenv("GRIDDAY_DB_LOCK_TIMEOUT", "600", 1);
  setenv("GRIDDAY_DB_READ_TIMEOUT", "1", 1);
  Writer_Lock lock("176_BRANCH");
  Timed_Run t = run_timed(GetParam().exe);
  EXPECT_EQ(t.run.status, 1) << t.run.err;
  EXPECT_EQ(last_line(t.run.err),
            "gridday: the database server did not answer within 1 s while reading table 176_BRANCH "
            "(GRIDDAY_DB_READ_TIMEOUT), or went away; no network loaded");
  EXPECT_LT(t.seconds, 60);
}

TEST_P(Giving_Up, FrozenServerEndsAfterTheConnectLimit) {
  chain(3);
  setenv("GRIDDAY_DB_CONNECT_TIMEOUT", "1", 1);
  Timed_Run t;
  {
    Frozen_Server frozen;
    t = run_timed(GetParam().exe);
  }
  EXPECT_EQ(t.run.status, 1) << t.run.err;
  EXPECT_EQ(t.run.err,
            "gridday: the database server did not answer within 1 s (GRIDDAY_DB_CONNECT_TIMEOUT); no network "
            "loaded\n");
  EXPECT_EQ(t.run.out, "");
  EXPECT_LT(t.seconds, 60);
}

INSTANTIATE_TEST_SUITE_P(Programs, Giving_Up,
                         ::testing::Values(ProgramCase{"Report", GRIDDAY_REPORT_EXE},
                                           ProgramCase{"Viewer", GRIDDAY_VIEWER_EXE}),
                         [](const auto& info) { return std::string(info.param.name); });

// Limits that are not whole seconds keep their defaults, saying so; the network still loads.
TEST_F(Timeouts, UnusableSettingsKeepTheDefaultsAndSaySo) {
  chain(3);
  setenv("GRIDDAY_DB_CONNECT_TIMEOUT", "soon", 1);
  setenv("GRIDDAY_DB_READ_TIMEOUT", "0", 1);
  setenv("GRIDDAY_DB_LOCK_TIMEOUT", "2.5", 1);
  Report_Run r = run_report("");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("GRIDDAY_DB_CONNECT_TIMEOUT is not a whole number of seconds from 1 to 86400; using 5\n"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("GRIDDAY_DB_READ_TIMEOUT is not a whole number of seconds from 1 to 86400; using 30\n"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("GRIDDAY_DB_LOCK_TIMEOUT is not a whole number of seconds from 1 to 86400; using 20\n"),
            std::string::npos) << r.err;
}

}  // namespace
