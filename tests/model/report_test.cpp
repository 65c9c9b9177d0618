// gridday-report as a user runs it: CSV on stdout, progress on stderr, exit status and messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "db_tables.h"
#include "model/columns.h"

namespace {

using Report = Db_Test;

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
  EXPECT_EQ(lines[0], "branch,hour,from_bus,to_bus,flow_mw,percent");
  for (int k = 0; k < 2; ++k)
    for (int h = 0; h < 24; ++h) {
      std::vector<std::string> f = split(lines[1 + 24 * k + h]);
      ASSERT_EQ(f.size(), 6u);
      EXPECT_EQ(f[0], std::to_string(k));
      EXPECT_EQ(f[1], std::to_string(h));
      EXPECT_EQ(f[2], std::to_string(k + 1));
      EXPECT_EQ(f[3], std::to_string(k + 2));
      // Every MW of bus 3's load crosses both branches (capacity 100 MW: percent = MW).
      EXPECT_EQ(f[4], f[5]);
    }
  EXPECT_NEAR(std::strtod(split(lines[1 + 19])[4].c_str(), nullptr), 84.0, 1e-4);
  EXPECT_NEAR(std::strtod(split(lines[1 + 24 + 3])[4].c_str(), nullptr), 32.0, 1e-4);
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
                    "2 of 5 buses have no path of branches to bus 1: 4-5"},
        FailureCase{"TapBusBeyondTable", {"UPDATE 176_BRANCH SET c0 = '9' WHERE c1 = '3'"}, "flows", 1,
                    "176_BRANCH row 2 (branch 1): tap_bus (column 0) is 9, outside 1..5"},
        FailureCase{"TextReactance", {"UPDATE 176_BRANCH SET c7 = 'x' WHERE c0 = '1'"}, "", 1,
                    "176_BRANCH row 1 (branch 0): reactance x (column 7) is 0; it must be a non-zero finite number"},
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
        FailureCase{"UnknownArgument", {}, "flow", 2, "usage: gridday-report [hours|flows]"},
        FailureCase{"TwoArguments", {}, "hours flows", 2, "usage: gridday-report [hours|flows]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Report, UsageErrorTouchesNoDatabase) {
  setenv("GRIDDAY_DB_SOCKET", "/nonexistent/gridday.sock", 1);
  Report_Run r = run_report("--help");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.find("Error connectin"), std::string::npos) << r.err;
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
