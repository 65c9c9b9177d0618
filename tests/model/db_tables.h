// Test tables in the real test server: build 176_BUS / 176_BRANCH rows, point the program at the server.
//
// Sections: rows | Db_Test fixture (tables, environment, captured loader output).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using Cell = std::optional<std::string>;  // nullopt = NULL
using Row = std::vector<Cell>;

// ---- rows ---------------------------------------------------------------------------------------

// A plain load bus: every column "0" except number and name.
Row bus_row(int number);
// A branch with capacity (its rating1 the same, rounded) and a two-vertex polyline; the other
// vertex columns NULL.
Row branch_row(int from, int to, double x, double capacity = 100);
std::string text(double v);  // %.17g

// ---- fixture ------------------------------------------------------------------------------------

// Each test gets its own 176_BUS / 176_BRANCH (all columns text, so any text can be stored); the
// tables present before (the sample network) are set aside and put back afterwards.
class Db_Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Admin statement; fails the test on error.
  void sql(const std::string& statement);
  void create_tables(int bus_columns = 79, int branch_columns = 68);
  void insert(const char* table, const std::vector<Row>& rows);
  // A connected network 1-2-...-n with bus n loading load_mw.
  void chain(int buses, double load_mw = 100);

  // Runs Database_Read and returns its output lines.
  std::vector<std::string> read_database();

  // Settings of the viewer account, through GRIDDAY_DB_* (HOME points to an empty folder).
  void use_viewer_settings();
  std::string socket, user, password;  // of the viewer account
  std::string home;                    // private HOME of this test
};

// Runs gridday-report with the current environment; stdout, stderr and exit status.
struct Report_Run {
  int status;  // 137 when it was killed for running over its time
  std::string out, err;
};
Report_Run run_report(const std::string& args);
// Runs any program the same way, killed after limit_seconds.
Report_Run run_program(const std::string& exe, const std::string& args, int limit_seconds = 300);

// A connection of its own as the admin account (close it with mysql_close); nullptr on failure.
typedef struct st_mysql MYSQL;
MYSQL* admin_session();
// Process id of the test server (0 when unknown).
long server_pid();
std::vector<std::string> lines_of(const std::string& text);
