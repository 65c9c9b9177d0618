// Imported networks in the real test server: gridday-report's flows against independent DC flows of
// the 118-bus files, both formats alike, and bus names that stay inside their SQL literals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "case_text.h"
#include "db_tables.h"
#include "model/profile.h"
#include "raw_writers.h"

#include <mysql.h>

namespace {

std::string test_db_state() {
  const char* s = std::getenv("GRIDDAY_TEST_DB_STATE");
  return s ? s : "";
}

struct Shell {
  int status;
  std::string out;
};

Shell shell(const std::string& command) {
  Shell r{-1, ""};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, got);
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class Imported : public Db_Test {
 protected:
  void TearDown() override {
    unsetenv("GRIDDAY_PROFILE");
    Db_Test::TearDown();
  }
  // gridday-import FILE, with an optional first statement, loaded as the admin account.
  void import(const std::string& file, const std::string& before = "", const std::string& options = "") {
    std::string sql = home + "/network.sql";
    Shell imp = shell("'" GRIDDAY_IMPORT_EXE "' " + options + " '" + file + "' 2>&1 >'" + sql + "'");
    ASSERT_EQ(imp.status, 0) << imp.out;
    if (!before.empty()) {
      std::ifstream in(sql);
      std::stringstream s;
      s << before << "\n" << in.rdbuf();
      std::ofstream(sql) << s.str();
    }
    Shell load = shell("'" GRIDDAY_SOURCE_DIR "/scripts/db.sh' load '" + test_db_state() + "' '" + sql + "' 2>&1");
    ASSERT_EQ(load.status, 0) << load.out;
  }
  // branch,hour,from_bus,to_bus,flow_mw,percent,flow_mw_signed,capacity_estimated rows of gridday-report
  // flows, stored profile.
  std::vector<std::vector<double>> report_flows() {
    setenv("GRIDDAY_PROFILE", "stored", 1);
    Report_Run r = run_report("flows");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<double>> rows;
    std::vector<std::string> lines = lines_of(r.out);
    for (size_t i = 1; i < lines.size(); ++i) {
      std::vector<double> row;
      for (const char* p = lines[i].c_str(); *p;) {
        char* end;
        row.push_back(std::strtod(p, &end));
        p = *end ? end + 1 : end;
      }
      rows.push_back(row);
    }
    return rows;
  }
};

struct Reference_Branch {
  int from, to;
  double gen, load;  // signed flow with every generation (load) at factor 1
};

std::vector<Reference_Branch> reference_flows() {
  std::vector<Reference_Branch> r;
  std::ifstream in(std::string(CASES_DIR) + "/case118_dc.csv");
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    Reference_Branch b{};
    if (std::sscanf(line.c_str(), "%d,%d,%lf,%lf", &b.from, &b.to, &b.gen, &b.load) == 4) r.push_back(b);
  }
  return r;
}

// The 118-bus files renumber with their swing bus 69 as bus 1, the others in file order (1..118).
int gridday_number(int file_number) { return file_number == 69 ? 1 : file_number < 69 ? file_number + 1 : file_number; }

class Imported_118 : public Imported, public ::testing::WithParamInterface<const char*> {};

TEST_P(Imported_118, ReportGivesTheStandardDcFlowsAtEveryHour) {
  import(std::string(CASES_DIR) + "/" + GetParam());
  std::vector<Reference_Branch> ref = reference_flows();
  ASSERT_EQ(ref.size(), 186u);
  std::vector<std::vector<double>> rows = report_flows();
  ASSERT_EQ(rows.size(), 186u * 24);
  for (size_t k = 0; k < ref.size(); ++k)
    for (int h = 0; h < 24; ++h) {
      const std::vector<double>& row = rows[k * 24 + h];
      ASSERT_EQ(row.size(), 8u);
      EXPECT_EQ(row[7], 1) << "branch " << k << ": the file rates no branch, every capacity is an estimate";
      EXPECT_EQ(row[2], gridday_number(ref[k].from)) << "branch " << k;
      EXPECT_EQ(row[3], gridday_number(ref[k].to)) << "branch " << k;
      // Load and generation both follow the hour's load factor: the standard flows scaled by it.
      const double signed_want = builtin_load_factor(h) * (ref[k].gen + ref[k].load);
      const double want = std::fabs(signed_want);
      EXPECT_NEAR(row[4], want, 1e-5 * want + 2e-4) << "branch " << k << " (" << ref[k].from << "-" << ref[k].to
                                                    << ") hour " << h;
      // The signed column runs from the file's from bus to its to bus, as the reference does.
      EXPECT_NEAR(row[6], signed_want, 1e-5 * want + 2e-4) << "branch " << k << " hour " << h;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Imported_118, ::testing::Values("ieee118cdf.txt", "case118.m"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4) == "ieee" ? "Cdf" : "Matpower"; });

// The 73-bus RTS-GMLC system from its PSS/E RAW file, every factor 1: the report's hour 0 gives a
// standard RAW converter's DC flows (signed from the file's from bus; lines, then transformers).
TEST_F(Imported, RawFileGivesTheStandardConvertersFlows) {
  std::string flat = home + "/flat.csv";
  {
    std::ofstream day(flat);
    for (int h = 0; h < 24; ++h) day << h << ",1,1\n";
  }
  import(std::string(CASES_DIR) + "/RTS-GMLC.RAW", "", "--profile '" + flat + "'");
  std::vector<std::vector<double>> ref;
  std::ifstream in(std::string(CASES_DIR) + "/RTS-GMLC.branch.csv");
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<double> row(7);
    if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%lf", &row[0], &row[1], &row[2], &row[3], &row[4], &row[5],
                    &row[6]) == 7)
      ref.push_back(row);
  }
  ASSERT_EQ(ref.size(), 120u);
  std::vector<std::vector<double>> rows = report_flows();
  ASSERT_EQ(rows.size(), 120u * 24);
  for (size_t k = 0; k < ref.size(); ++k) {
    const std::vector<double>& row = rows[k * 24];
    ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(row[1], 0);
    const double want = ref[k][6];
    EXPECT_NEAR(row[6], want, 1e-3 + 2e-4 * std::fabs(want)) << "branch " << k << " (" << ref[k][1] << "-" << ref[k][2] << ")";
    EXPECT_NEAR(row[4], std::fabs(want), 1e-3 + 2e-4 * std::fabs(want)) << "branch " << k;
  }
}

TEST_F(Imported, BothFormatsOfTheSameNetworkGiveTheSameFlows) {
  const char* const pairs[][2] = {{"ieee14cdf.txt", "case14.m"}, {"ieee118cdf.txt", "case118.m"}};
  for (const auto& pair : pairs) {
    // By the peak rule: the CDF files give no base kV, so estimates by voltage would differ.
    import(std::string(CASES_DIR) + "/" + pair[0], "", "--estimate-ratings=peak");
    std::vector<std::vector<double>> cdf = report_flows();
    import(std::string(CASES_DIR) + "/" + pair[1], "", "--estimate-ratings=peak");
    std::vector<std::vector<double>> matpower = report_flows();
    ASSERT_EQ(cdf.size(), matpower.size()) << pair[0];
    ASSERT_FALSE(cdf.empty());
    for (size_t i = 0; i < cdf.size(); ++i)
      for (int c : {0, 1, 2, 3, 4, 5})
        EXPECT_NEAR(cdf[i][c], matpower[i][c], 1e-5 * std::fabs(cdf[i][c]) + 1e-4) << pair[0] << " row " << i;
  }
}

// The sample case of four islands joined by DC lines (tests/import/raw_writers.h), imported and read
// back by gridday-report: each island on its swing bus at every hour, the DC transfers the same all
// day, N-1 outages screened within their islands and the bridges of each island listed.
TEST_F(Imported, IslandsJoinedByDcLinesInTheReport) {
  std::string path = home + "/islands.raw";
  std::ofstream(path, std::ios::binary) << sample_case_raw();
  import(path);
  std::vector<std::vector<double>> rows = report_flows();
  ASSERT_EQ(rows.size(), 9u * 24);
  for (int h = 0; h < 24; ++h) {
    const double f = builtin_load_factor(h);
    // Buses 102 and 103 inject -(250 f + 100) and 50 - 300 f; with bus 101 the reference and
    // 1/x of 100, 50, 40 (per unit), the angles are the inverse of [[150, -50], [-50, 90]] times them.
    const double p2 = -(250 * f + 100), p3 = 50 - 300 * f;
    const double t2 = (90 * p2 + 50 * p3) / 11000, t3 = (50 * p2 + 150 * p3) / 11000;
    const double want[9] = {-100 * t2,          50 * (t2 - t3),         -40 * t3,
                            (100 - 30 * f) / 2, (100 - 30 * f) / 2,     100 * f + 50,
                            140 * f + 40,       -80 * f,                -(60 * f + 40)};
    for (int k = 0; k < 9; ++k) {
      const std::vector<double>& row = rows[k * 24 + h];
      ASSERT_EQ(row.size(), 8u);
      EXPECT_NEAR(row[6], want[k], 2e-4 + 1e-5 * std::fabs(want[k])) << "branch " << k << ", hour " << h;
    }
  }

  Report_Run islanding = run_report("-q n1-islanding");
  ASSERT_EQ(islanding.status, 0) << islanding.err;
  std::vector<std::string> bridges = lines_of(islanding.out);
  ASSERT_EQ(bridges.size(), 5u) << islanding.out;  // the header, 301-302 and the star's three legs
  for (int k = 5; k < 9; ++k) EXPECT_EQ(bridges[k - 4].rfind(std::to_string(k) + ",", 0), 0u) << bridges[k - 4];

  Report_Run n1 = run_report("-q n1");
  ASSERT_EQ(n1.status, 0) << n1.err;
  std::vector<std::string> lines = lines_of(n1.out);
  ASSERT_EQ(lines.size(), 1u + 9 * 24);
  const int island[9] = {0, 0, 0, 1, 1, 2, 3, 3, 3};
  for (size_t i = 1; i < lines.size(); ++i) {
    int branch = -1, hour = -1, from = 0, to = 0, outage = -1;
    double base = 0, worst = 0;
    const int got = std::sscanf(lines[i].c_str(), "%d,%d,%d,%d,%lf,%lf,%d", &branch, &hour, &from, &to, &base, &worst,
                                &outage);
    ASSERT_GE(got, 6) << lines[i];
    if (branch >= 5) {  // no outage of its island leaves the island whole
      EXPECT_EQ(got, 6) << lines[i];
      EXPECT_EQ(worst, base) << lines[i];
      continue;
    }
    ASSERT_EQ(got, 7) << lines[i];
    EXPECT_EQ(island[outage], island[branch]) << lines[i];
    // One of the two equal circuits 201-202 out: the other carries both halves.
    if (branch == 3 || branch == 4) {
      EXPECT_EQ(outage, 7 - branch) << lines[i];
      EXPECT_NEAR(worst, 2 * base, 1e-3) << lines[i];
    }
  }
}

// A name from the file is data, whatever it holds, under either quoting mode of the server.
TEST_F(Imported, BusNamesStayInsideTheirLiterals) {
  std::string path = home + "/names.txt";
  std::ofstream(path, std::ios::binary) << cdf_file({cdf_bus({1, "O'Hare\\');--", 3, 0, 20}),
                                                     cdf_bus({2, "x\\';DROP", 0, 20, 0})},
                                                    {cdf_branch({1, 2, 0.1})});
  for (const char* mode : {"", "SET SESSION sql_mode = 'NO_BACKSLASH_ESCAPES';"}) {
    import(path, mode);
    // Closed however the checks below end (an ASSERT returns early).
    std::unique_ptr<MYSQL, void (*)(MYSQL*)> connection(mysql_init(nullptr), mysql_close);
    MYSQL* db = connection.get();
    std::string cnf = test_db_state() + "/admin.cnf";
    mysql_options(db, MYSQL_READ_DEFAULT_FILE, cnf.c_str());
    mysql_options(db, MYSQL_READ_DEFAULT_GROUP, "client");
    ASSERT_NE(mysql_real_connect(db, nullptr, nullptr, nullptr, "quorvandel", 0, nullptr, 0), nullptr)
        << mysql_error(db);
    std::string q = "SELECT number, name FROM 176_BUS ORDER BY number";
    ASSERT_EQ(mysql_real_query(db, q.c_str(), q.size()), 0) << mysql_error(db);
    MYSQL_RES* res = mysql_store_result(db);
    ASSERT_NE(res, nullptr);
    std::vector<std::string> names;
    while (MYSQL_ROW row = mysql_fetch_row(res)) names.push_back(row[1]);
    mysql_free_result(res);
    connection.reset();
    ASSERT_EQ(names.size(), 2u) << mode;
    if (*mode == '\0') {
      EXPECT_EQ(names[0], "1 O'Hare\\');") << mode;
      EXPECT_EQ(names[1], "2 x\\';DROP") << mode;
    } else {  // a backslash doubled for the default mode stays doubled here: no escape, no break-out
      EXPECT_EQ(names[0].substr(0, 8), "1 O'Hare") << names[0];
      EXPECT_EQ(names[1].substr(0, 4), "2 x\\") << names[1];
    }
    EXPECT_EQ(lines_of(run_report("").out).size(), 25u);
  }
}

}  // namespace
