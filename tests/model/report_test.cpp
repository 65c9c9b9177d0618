// gridday-report as a user runs it: CSV on stdout, progress on stderr, exit status and messages.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db_tables.h"
#include "model/columns.h"

namespace {

using Report = Db_Test;

std::string read_text(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1)
    fields.push_back(line.substr(start, comma - start));
  fields.push_back(line.substr(start));
  return fields;
}


TEST_F(Report, HoursTableOnStdoutProgressOnStderr) {
  create_tables();
  std::vector<Row> b = {bus_row(1), bus_row(2), bus_row(3)};
  b[0][bus_col::gen_mw] = "100";
  b[2][bus_col::load_mw] = "100";
  for (int h = 0; h < 24; ++h) b[2][bus_col::load_of_hour(h)] = text(40 + h);
  insert("176_BUS", b);
  insert("176_BRANCH", {branch_row(1, 2, 0.1, 200), branch_row(2, 3, 0.1, 0)});
  Report_Run r = run_report("");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 25u) << r.out;
  EXPECT_EQ(lines[0], "hour,demand_mw,mean_loading_pct,max_loading_pct");
  for (int h = 0; h < 24; ++h) {
    std::vector<std::string> f = split(lines[h + 1]);
    ASSERT_EQ(f.size(), 4u) << lines[h + 1];
    EXPECT_EQ(std::atoi(f[0].c_str()), h);
    EXPECT_EQ(std::strtod(f[1].c_str(), nullptr), 40.0 + h);  // demand as stored, not the profile
    // Bus 3's load flows over both branches; only branch 1-2 has a rating (200 MW).
    double load = std::strtod(f[3].c_str(), nullptr) * 2;
    EXPECT_NEAR(std::strtod(f[2].c_str(), nullptr), load / 4, 1e-4) << lines[h + 1];
  }
  EXPECT_NEAR(std::strtod(split(lines[20])[3].c_str(), nullptr), 100 * 0.84 / 2, 1e-4);  // hour 19
  EXPECT_NE(r.err.find("Connected to MySQL...\n"), std::string::npos);
  EXPECT_NE(r.err.find("2 BRANCHES, QUERY IS OK!\n"), std::string::npos);
  EXPECT_EQ(r.out.find("QUERY"), std::string::npos);
  EXPECT_EQ(run_report("hours").out, r.out);
}

TEST_F(Report, FlowsTableByBranchThenHour) {
  chain(3, 100);
  Report_Run r = run_report("flows");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 1u + 2 * 24) << r.out;
  EXPECT_EQ(lines[0], "branch,hour,from_bus,to_bus,flow_mw,percent,flow_mw_signed,capacity_estimated");
  for (int k = 0; k < 2; ++k)
    for (int h = 0; h < 24; ++h) {
      std::vector<std::string> f = split(lines[1 + 24 * k + h]);
      ASSERT_EQ(f.size(), 8u);
      EXPECT_EQ(f[7], "0");  // rated
      EXPECT_EQ(f[0], std::to_string(k));
      EXPECT_EQ(f[1], std::to_string(h));
      EXPECT_EQ(f[2], std::to_string(k + 1));
      EXPECT_EQ(f[3], std::to_string(k + 2));
      // Every MW of bus 3's load crosses both branches (capacity 100 MW: percent = MW).
      EXPECT_EQ(f[4], f[5]);
      EXPECT_EQ(f[6], f[4]);  // from bus 1 towards bus 3: tap to z, positive
    }
  EXPECT_NEAR(std::strtod(split(lines[1 + 19])[4].c_str(), nullptr), 84.0, 1e-4);
  EXPECT_NEAR(std::strtod(split(lines[1 + 24 + 3])[4].c_str(), nullptr), 32.0, 1e-4);
}

// Ring 1-2-3-4 (equal reactances, 100 MW ratings) with bus 3's load fed from bus 1 along both
// halves, and bus 5 hanging off bus 4 with no load of its own.
class Report_Ring : public Report {
 protected:
  void SetUp() override {
    Report::SetUp();
    create_tables();
    std::vector<Row> b = {bus_row(1), bus_row(2), bus_row(3), bus_row(4), bus_row(5)};
    b[0][bus_col::gen_mw] = "100";
    b[2][bus_col::load_mw] = "100";
    insert("176_BUS", b);
    insert("176_BRANCH", {branch_row(1, 2, 0.1), branch_row(2, 3, 0.1), branch_row(3, 4, 0.1),
                          branch_row(4, 1, 0.1), branch_row(4, 5, 0.1)});
  }
};

const double kLoadFactor[24] = {0.33, 0.40, 0.35, 0.32, 0.33, 0.45, 0.57, 0.60, 0.63, 0.64, 0.68, 0.66,
                                0.73, 0.75, 0.72, 0.69, 0.65, 0.72, 0.77, 0.84, 0.89, 0.86, 0.75, 0.68};

TEST_F(Report_Ring, FlowsKeepTheDirectionInTheLastColumn) {
  Report_Run r = run_report("flows");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 1u + 5 * 24);
  for (int k = 0; k < 4; ++k) {
    std::vector<std::string> f = split(lines[1 + 24 * k + 20]);
    ASSERT_EQ(f.size(), 8u);
    double signed_mw = std::strtod(f[6].c_str(), nullptr);
    EXPECT_NEAR(std::fabs(signed_mw), std::strtod(f[4].c_str(), nullptr), 1e-9) << lines[1 + 24 * k + 20];
    // 1->2->3 runs with the table's ends, 3-4 and 4-1 against them.
    EXPECT_NEAR(signed_mw, (k < 2 ? 1 : -1) * 100 * kLoadFactor[20] / 2, 1e-3) << lines[1 + 24 * k + 20];
  }
}

TEST_F(Report_Ring, N1TableGivesWorstLoadingAndOutagePerBranchAndHour) {
  Report_Run r = run_report("n1");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 1u + 5 * 24) << r.out;
  EXPECT_EQ(lines[0], "branch,hour,from_bus,to_bus,base_pct,worst_pct,worst_outage,capacity_estimated");
  const int from[5] = {1, 2, 3, 4, 4}, to[5] = {2, 3, 4, 1, 5};
  for (int k = 0; k < 5; ++k)
    for (int h = 0; h < 24; ++h) {
      const std::string& line = lines[1 + 24 * k + h];
      std::vector<std::string> f = split(line);
      ASSERT_EQ(f.size(), 8u) << line;
      EXPECT_EQ(f[7], "0") << line;
      EXPECT_EQ(f[0], std::to_string(k));
      EXPECT_EQ(f[1], std::to_string(h));
      EXPECT_EQ(f[2], std::to_string(from[k]));
      EXPECT_EQ(f[3], std::to_string(to[k]));
      double load = 100 * kLoadFactor[h];
      if (k < 4) {  // half the load; all of it when the other half of the ring is out
        EXPECT_NEAR(std::strtod(f[4].c_str(), nullptr), load / 2, 1e-3) << line;
        EXPECT_NEAR(std::strtod(f[5].c_str(), nullptr), load, 1e-3) << line;
        int outage = std::atoi(f[6].c_str());
        EXPECT_TRUE(k < 2 ? outage >= 2 && outage <= 3 : outage <= 1) << line;
      } else {  // the radial branch carries nothing whatever goes out
        EXPECT_NEAR(std::strtod(f[5].c_str(), nullptr), 0.0, 1e-6) << line;
        EXPECT_NE(f[6], "4") << line;
      }
    }
}

TEST_F(Report_Ring, IslandingListsTheRadialBranch) {
  Report_Run r = run_report("n1-islanding");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "branch,from_bus,to_bus\n4,4,5\n");
}

TEST_F(Report_Ring, StressRanksTheBranchesAndNamesTheCriticalHour) {
  Report_Run r = run_report("stress");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0], "branch,from_bus,to_bus,peak_pct,peak_hour,hours_over_70,n1_peak_pct,n1_peak_hour,"
                      "n1_worst_outage,capacity_estimated");
  for (int row = 0; row < 5; ++row) {
    std::vector<std::string> f = split(lines[1 + row]);
    ASSERT_EQ(f.size(), 10u) << lines[1 + row];
    EXPECT_EQ(f[9], "0") << lines[1 + row];
    // The ring's branches tie at 89 % (hour 20), in index order; the radial branch comes last.
    EXPECT_EQ(f[0], std::to_string(row)) << r.out;
    if (row < 4) {
      EXPECT_NEAR(std::strtod(f[3].c_str(), nullptr), 44.5, 1e-3);
      EXPECT_EQ(f[4], "20");
      EXPECT_EQ(f[5], "0");
      EXPECT_NEAR(std::strtod(f[6].c_str(), nullptr), 89.0, 1e-3);
      EXPECT_EQ(f[7], "20");
      EXPECT_FALSE(f[8].empty());
    }
  }
  EXPECT_NE(r.err.find("critical hour: 20 (highest loading 44.5 % base, 89 % N-1)"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("critical"), std::string::npos);
}

// Which capacities are estimates: a branch with a capacity but no rating (as gridday-import writes
// one its case file did not rate) ends its rows in 1 in flows, n1 and stress; a rated branch and
// one without any capacity in 0. The ring of Report_Ring with branch 1 (2-3) unrated.
TEST_F(Report_Ring, EstimatedCapacitiesAreMarkedInEveryTable) {
  sql("UPDATE 176_BRANCH SET c9 = '0' WHERE c0 = '2' AND c1 = '3'");   // no rating, capacity 100
  sql("UPDATE 176_BRANCH SET c9 = '0', c21 = '0' WHERE c1 = '5'");      // neither: no capacity at all
  const char* const expected[5] = {"0", "1", "0", "0", "0"};
  struct Table_Case {
    const char* table;
    size_t fields;
    int rows_per_branch;
  };
  for (const Table_Case& t : {Table_Case{"flows", 8, 24}, Table_Case{"n1", 8, 24}, Table_Case{"stress", 10, 1}}) {
    Report_Run r = run_report(std::string("-q ") + t.table);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = lines_of(r.out);
    ASSERT_EQ(lines.size(), 1u + 5 * t.rows_per_branch) << t.table;
    EXPECT_EQ(split(lines[0]).back(), "capacity_estimated") << t.table;
    for (size_t i = 1; i < lines.size(); ++i) {
      std::vector<std::string> f = split(lines[i]);
      ASSERT_EQ(f.size(), t.fields) << t.table << ": " << lines[i];
      EXPECT_EQ(f.back(), expected[std::atoi(f[0].c_str())]) << t.table << ": " << lines[i];
    }
  }
}

// A capacity of 0 or less is said once for the table, naming the first such row and counting them,
// and such a branch has no capacity: loading 0 at every hour, base and N-1, and no stress peak
// (a negative capacity gave negative loadings and ranked the smallest flow first).
TEST_F(Report, CapacityOfZeroOrLessIsSaidOnceAndGivesNoLoading) {
  chain(4);
  sql("UPDATE 176_BRANCH SET c21 = '-358' WHERE c0 = '2'");
  sql("UPDATE 176_BRANCH SET c21 = '0' WHERE c0 = '3'");
  for (const char* table : {"flows", "n1", "stress"}) {
    Report_Run r = run_report(std::string("-q ") + table);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string said = "176_BRANCH: capacity (column 21) is 0 or less in 2 row(s), the first row 2 (-358 MW); "
                             "such a branch is taken as having no capacity (no loading)\n";
    size_t at = r.err.find(said);
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(said, at + 1), std::string::npos) << "said twice:\n" << r.err;
    for (const std::string& line : lines_of(r.out)) {
      std::vector<std::string> f = split(line);
      if (f[0] != "1" && f[0] != "2") continue;  // the branches without capacity
      if (std::string(table) == "stress") {
        EXPECT_EQ(std::strtod(f[3].c_str(), nullptr), 0) << line;
        EXPECT_EQ(std::strtod(f[6].c_str(), nullptr), 0) << line;
      } else {
        EXPECT_EQ(std::strtod(f[std::string(table) == "flows" ? 5 : 4].c_str(), nullptr), 0) << line;
        if (std::string(table) == "n1") {
          EXPECT_EQ(std::strtod(f[5].c_str(), nullptr), 0) << line;
        }
      }
    }
    if (std::string(table) == "stress") {
      std::vector<std::string> lines = lines_of(r.out);
      ASSERT_EQ(lines.size(), 4u) << r.out;
      EXPECT_EQ(split(lines[1])[0], "0") << "the one branch with a capacity leads:\n" << r.out;
    }
  }
}

struct FailureCase {
  const char* name;
  std::vector<const char*> statements;  // spoil the five-bus chain 1-2-3-4-5
  const char* args;
  int status;
  const char* says;  // on stderr
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ReportFailure : public Db_Test, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReportFailure, ExitsNonZeroSayingWhatIsWrong) {
  const FailureCase& c = GetParam();
  chain(5);
  for (const char* statement : c.statements) {
    if (std::string(statement) == "no server")
      setenv("GRIDDAY_DB_SOCKET", "/nonexistent/gridday.sock", 1);
    else
      sql(statement);
  }
  Report_Run r = run_report(c.args);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Networks, ReportFailure,
    ::testing::Values(
        FailureCase{"Island", {"UPDATE 176_BRANCH SET c1 = '2' WHERE c0 = '3'"}, "", 1,
                    "2 of 5 buses have no path of branches to bus 1 and no swing bus (type 3) in their island: 4-5"},
        FailureCase{"TapBusBeyondTable", {"UPDATE 176_BRANCH SET c0 = '9' WHERE c1 = '3'"}, "flows", 1,
                    "176_BRANCH row 2 (branch 1): tap_bus (column 0) is 9, outside 1..5"},
        FailureCase{"TextReactance", {"UPDATE 176_BRANCH SET c7 = 'x' WHERE c0 = '1'"}, "", 1,
                    "176_BRANCH row 1 (branch 0): reactance x (column 7) is \"x\", not a number; it must be a "
                    "non-zero finite number"},
        FailureCase{"EmptyReactance", {"UPDATE 176_BRANCH SET c7 = '' WHERE c0 = '2'"}, "", 1,
                    "176_BRANCH row 2 (branch 1): reactance x (column 7) is \"\", not a number"},
        FailureCase{"ZeroReactance", {"UPDATE 176_BRANCH SET c7 = '0.0' WHERE c0 = '2'"}, "", 1,
                    "176_BRANCH row 2 (branch 1): reactance x (column 7) is 0; it must be a non-zero finite number"},
        FailureCase{"EmptyTables", {"DELETE FROM 176_BUS", "DELETE FROM 176_BRANCH"}, "", 1,
                    "no buses were loaded (table 176_BUS is empty"},
        FailureCase{"NoBranches", {"DELETE FROM 176_BRANCH"}, "", 1,
                    "no branches were loaded (table 176_BRANCH is empty"},
        FailureCase{"MissingTables", {"DROP TABLE 176_BUS, 176_BRANCH"}, "", 1,
                    "Error making Bus Data Query: Table 'quorvandel.176_BUS'"},
        FailureCase{"NoServer", {"no server"}, "", 1, "Error connectin ot database: "},
        FailureCase{"BusTableOneColumnShort", {"ALTER TABLE 176_BUS DROP COLUMN c78"}, "", 1,
                    "\ngridday: table 176_BUS has 78 columns, the network needs 79; it cannot be used\n"},
        FailureCase{"BranchTableWithoutMarkers", {"ALTER TABLE 176_BRANCH DROP COLUMN c66, DROP COLUMN c67"}, "",
                    1, "\ngridday: table 176_BRANCH has 66 columns, the network needs 68; it cannot be used\n"},
        FailureCase{"DemandOverflows", {"UPDATE 176_BUS SET c7 = '3e38', c18 = '3e38'"}, "", 1,
                    "\ngridday: the day cannot be shown: at hour 0 the total demand is inf MW: the values of the "
                    "network overflow\n"},
        FailureCase{"FlowOverflows", {"UPDATE 176_BUS SET c7 = '3e38'"}, "", 1,
                    "\ngridday: the day cannot be shown: at hour 0 the flow of branch 0 (bus 1 to 2) is inf MW: the "
                    "values of the network overflow\n"},
        FailureCase{"UnknownArgument", {}, "flow", 2,
                    "gridday-report: unknown table 'flow' (hours, flows, n1, n1-islanding, stress, year, days, merge)\n"},
        FailureCase{"TwoArguments", {}, "hours flows", 2, "gridday-report: unexpected argument 'flows'\n"},
        FailureCase{"UnknownOption", {}, "--frob flows", 2, "gridday-report: unrecognized option '--frob'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A server that cannot be used (no server at the socket, a wrong password, a database the account
// may not use) is told in one line, the client library's cause, and the program stops with status
// 1: nothing follows ("server has gone away", "no buses were loaded"). The report and the viewer,
// which then opens no window.
TEST_F(Report, UnusableServerIsSaidOnceAndStops) {
  chain(3);
  struct Case {
    const char* name;
    const char* variable;
    std::string value;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"NoServer", "GRIDDAY_DB_SOCKET", home + "/no-server.sock", "Error connectin ot database: Can't connect"},
      {"WrongPassword", "GRIDDAY_DB_PASSWORD", "not-" + password, "Error connectin ot database: Access denied"},
      {"NoSuchAccount", "GRIDDAY_DB_USER", "nobody_here", "Error connectin ot database: Access denied"}};
  for (const Case& c : cases)
    for (const char* exe : {GRIDDAY_REPORT_EXE, GRIDDAY_VIEWER_EXE}) {
      use_viewer_settings();
      setenv(c.variable, c.value.c_str(), 1);
      Report_Run r = run_program(exe, exe == std::string(GRIDDAY_REPORT_EXE) ? "flows" : "");
      std::string all = r.out + r.err;
      std::string what = std::string(c.name) + " " + exe + ":\n" + all;
      EXPECT_EQ(r.status, 1) << what;
      EXPECT_EQ(lines_of(all).size(), 1u) << what;
      EXPECT_EQ(all.rfind(c.says, 0), 0u) << what;
    }
  use_viewer_settings();
}

TEST_F(Report, HelpAndUsageErrorsTouchNoDatabase) {
  setenv("GRIDDAY_DB_SOCKET", "/nonexistent/gridday.sock", 1);
  for (const auto& [args, status] : {std::pair<const char*, int>{"--help", 0}, {"--version", 0}, {"--frob", 2}}) {
    Report_Run r = run_report(args);
    EXPECT_EQ(r.status, status) << args << "\n" << r.err;
    EXPECT_EQ(r.err.find("Error connectin"), std::string::npos) << r.err;
  }
}

// -q drops the loader's progress lines and keeps its warnings: the report's (on stderr) and the
// viewer's (on stdout; without a display it then stops, after loading).
TEST_F(Report, QuietLeavesOutTheProgressLinesOnly) {
  chain(3);
  sql("UPDATE 176_BUS SET c2 = NULL WHERE c0 = '2'");
  const char* display = std::getenv("DISPLAY");
  std::string kept_display = display ? display : "";
  unsetenv("DISPLAY");
  struct Case {
    const char* exe;
    const char* args;
    bool quiet;
    bool on_stdout;
  };
  for (const Case& c : {Case{GRIDDAY_REPORT_EXE, "", false, false}, Case{GRIDDAY_REPORT_EXE, "-q", true, false},
                        Case{GRIDDAY_REPORT_EXE, "flows --quiet", true, false},
                        Case{GRIDDAY_VIEWER_EXE, "", false, true}, Case{GRIDDAY_VIEWER_EXE, "-q", true, true}}) {
    Report_Run r = run_program(c.exe, c.args);
    const std::string& lines = c.on_stdout ? r.out : r.err;
    std::string what = std::string(c.exe) + " " + c.args + ":\n" + lines;
    EXPECT_NE(lines.find("176_BUS: 1 NULL value(s) read as 0, the first in row 2, column 2\n"), std::string::npos)
        << what;
    for (const char* progress : {"Connected to MySQL...\n", "Query for using quorvandel made...\n",
                                 "Bus Data Query made...\n", "3 BUSES, QUERY IS OK!\n", "Branch Data Query made...\n",
                                 "2 BRANCHES, QUERY IS OK!\n"})
      EXPECT_EQ(lines.find(progress) == std::string::npos, c.quiet) << progress << " in " << what;
  }
  if (display) setenv("DISPLAY", kept_display.c_str(), 1);
}

// Runs the report with its stdout a pipe whose reader is already gone; the wait status, and
// stderr in *err.
int run_into_closed_pipe(const char* args, bool caller_ignores_sigpipe, std::string* err) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  close(fds[0]);
  char path[] = "/tmp/gridday-pipe-err-XXXXXX";
  int err_fd = mkstemp(path);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(err_fd, STDERR_FILENO);
    if (caller_ignores_sigpipe) signal(SIGPIPE, SIG_IGN);
    execl("/bin/sh", "sh", "-c", (std::string("exec '") + GRIDDAY_REPORT_EXE + "' " + args).c_str(), (char*)nullptr);
    _exit(127);
  }
  close(fds[1]);
  int status = -1;
  for (int waited = 0; waited < 3000 && waitpid(pid, &status, WNOHANG) == 0; ++waited) usleep(100000);
  if (waitpid(pid, &status, WNOHANG) == 0) {  // still running after 300 s
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(err_fd);
  *err = read_text(path);
  unlink(path);
  return status;
}

// A reader that stops reading (gridday-report flows | head) ends the report at once and without a
// word, as it ends cat, also when the caller had SIGPIPE ignored.
TEST_F(Report, ClosedPipeEndsTheReportSilently) {
  chain(3);
  for (bool ignored : {false, true}) {
    std::string err;
    int status = run_into_closed_pipe("-q flows", ignored, &err);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE)
        << "caller ignores SIGPIPE: " << ignored << ", wait status " << status << "\n" << err;
    EXPECT_EQ(err, "") << "caller ignores SIGPIPE: " << ignored;
  }
}

// GRIDDAY_PROFILE for one test.
struct Profile_Setting {
  explicit Profile_Setting(const char* value) { setenv("GRIDDAY_PROFILE", value, 1); }
  ~Profile_Setting() { unsetenv("GRIDDAY_PROFILE"); }
};

TEST_F(Report, StoredProfileTakesTheHourlyColumnsAsTheyAre) {
  create_tables();
  std::vector<Row> b = {bus_row(1), bus_row(2), bus_row(3)};
  b[0][bus_col::gen_mw] = "100";
  b[2][bus_col::load_mw] = "100";
  for (int h = 0; h < 24; ++h) {
    b[2][bus_col::load_of_hour(h)] = text(10 + h);
    b[0][bus_col::gen_of_hour(h)] = text(10 + h);
  }
  insert("176_BUS", b);
  insert("176_BRANCH", {branch_row(1, 2, 0.1, 100), branch_row(2, 3, 0.1, 100)});
  Profile_Setting stored("stored");
  Report_Run r = run_report("flows");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 1u + 2 * 24) << r.out;
  for (int h = 0; h < 24; ++h)  // bus 3's stored load crosses branch 2-3, not 100 MW times a factor
    EXPECT_NEAR(std::strtod(split(lines[1 + 24 + h])[4].c_str(), nullptr), 10.0 + h, 1e-4) << lines[1 + 24 + h];
}

TEST_F(Report, BuiltinProfileSettingIsTheDefault) {
  chain(3, 100);
  Report_Run plain = run_report("flows");
  ASSERT_EQ(plain.status, 0) << plain.err;
  Profile_Setting builtin("builtin");
  EXPECT_EQ(run_report("flows").out, plain.out);
}

TEST_F(Report, UnknownProfileSettingIsRefused) {
  chain(3, 100);
  Profile_Setting typo("stord");
  Report_Run r = run_report("");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("GRIDDAY_PROFILE must be \"builtin\" or \"stored\", not \"stord\""), std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
