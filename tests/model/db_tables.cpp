// Test tables in the real test server and the settings that point the program at it.
#include "db_tables.h"

#include <mysql.h>
#undef NAME_LEN

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "db_client.h"  // the option-file reader
#include "model/columns.h"
#include "model/loader.h"

namespace {

// An unset variable gives "", so paths built from it would start at the root; SetUp asserts on
// this before a test body runs.
std::string state_dir() {
  const char* s = std::getenv("GRIDDAY_TEST_DB_STATE");
  return s ? s : "";
}

// One session shared by the tests of a suite: opened in SetUpTestSuite, closed and set back to
// null in TearDownTestSuite. While it is null, run() reports failure.
MYSQL* admin = nullptr;

MYSQL* admin_connection() {
  MYSQL* db = mysql_init(nullptr);
  std::string cnf = state_dir() + "/admin.cnf";
  // Both options must be set before connecting, since mysql_real_connect reads the file then; the
  // null host, user and password below leave those values to its [client] group.
  mysql_options(db, MYSQL_READ_DEFAULT_FILE, cnf.c_str());
  mysql_options(db, MYSQL_READ_DEFAULT_GROUP, "client");
  if (!mysql_real_connect(db, nullptr, nullptr, nullptr, "quorvandel", 0, nullptr, 0)) {
    ADD_FAILURE() << "admin connection: " << mysql_error(db);
    mysql_close(db);
    return nullptr;
  }
  return db;
}

void admin_connect() { admin = admin_connection(); }

// False without a connection as well as on a server error. After a SELECT the caller must take and
// free the result, or the next statement on this session is refused as out of sync.
bool run(const std::string& statement) {
  return admin && mysql_real_query(admin, statement.c_str(), statement.size()) == 0;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string text(double v) {
  char t[40];
  // 17 significant digits bring any finite double back exactly: 0.1 is written as
  // 0.10000000000000001.
  std::snprintf(t, sizeof t, "%.17g", v);
  return t;
}

Row bus_row(int number) {
  Row r(bus_col::count, Cell("0"));
  r[bus_col::number] = std::to_string(number);
  r[bus_col::name] = "BUS " + std::to_string(number);
  return r;
}

Row branch_row(int from, int to, double x, double capacity) {
  Row r(branch_col::count, Cell("0"));
  r[branch_col::tap_bus] = std::to_string(from);
  r[branch_col::z_bus] = std::to_string(to);
  r[branch_col::x] = text(x);
  r[branch_col::capacity] = text(capacity);
  r[branch_col::rating1] = std::to_string(static_cast<long>(std::lround(capacity)));  // a rated branch
  // NULL the whole range first, then fill its first four columns with 100, 200, 300 and 400; the
  // other order would wipe them.
  for (int c = branch_col::points; c < branch_col::marker_x; ++c) r[c] = std::nullopt;
  for (int c = 0; c < 4; ++c) r[branch_col::points + c] = std::to_string(100 * (c + 1));
  return r;
}

// ---- fixture ------------------------------------------------------------------------------------

void Db_Test::SetUpTestSuite() {
  admin_connect();
  // Set the sample tables aside, unless an interrupted run already did.
  if (run("SELECT 1 FROM kept_176_BUS LIMIT 0")) {
    mysql_free_result(mysql_store_result(admin));
    // The kept tables hold the samples, so tables under the plain names are leftovers of the
    // interrupted run and can go.
    run("DROP TABLE IF EXISTS 176_BUS, 176_BRANCH");
  } else if (run("SELECT 1 FROM 176_BUS LIMIT 0")) {
    mysql_free_result(mysql_store_result(admin));
    run("RENAME TABLE 176_BUS TO kept_176_BUS, 176_BRANCH TO kept_176_BRANCH");
  }
}

void Db_Test::TearDownTestSuite() {
  // The tests' tables go first because RENAME fails if a target name exists. Results are ignored:
  // with no samples set aside the rename simply fails.
  run("DROP TABLE IF EXISTS 176_BUS, 176_BRANCH");
  run("RENAME TABLE kept_176_BUS TO 176_BUS, kept_176_BRANCH TO 176_BRANCH");
  if (admin) mysql_close(admin);
  admin = nullptr;
}

void Db_Test::SetUp() {
  ASSERT_FALSE(state_dir().empty()) << "GRIDDAY_TEST_DB_STATE is not set";
  ASSERT_NE(admin, nullptr);
  std::string viewer = state_dir() + "/viewer.cnf";
  socket = option_value(viewer, "socket");
  user = option_value(viewer, "user");
  password = option_value(viewer, "password");
  ASSERT_FALSE(password.empty()) << "no viewer account in " << viewer;
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char dir[] = "/tmp/gridday-home-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  home = dir;
  use_viewer_settings();
  sql("DROP TABLE IF EXISTS 176_BUS, 176_BRANCH");
}

void Db_Test::TearDown() {
  std::string rm = "rm -rf '" + home + "'";
  if (!home.empty() && std::system(rm.c_str()) != 0) ADD_FAILURE() << "could not remove " << home;
  // A test that redirected the loader's output must not leave the next one writing to its stream.
  loader_out = nullptr;
}

// A failed assertion returns from this function only; the calling helper or test carries on unless
// it checks for the failure.
void Db_Test::sql(const std::string& statement) {
  ASSERT_TRUE(run(statement)) << mysql_error(admin) << "\n in: " << statement.substr(0, 200);
}

void Db_Test::create_tables(int bus_columns, int branch_columns) {
  auto create = [&](const char* table, int columns) {
    std::string s = std::string("CREATE TABLE ") + table + " (";
    for (int c = 0; c < columns; ++c) s += (c ? ", c" : "c") + std::to_string(c) + " TEXT NULL";
    sql(s + ")");
  };
  create("176_BUS", bus_columns);
  create("176_BRANCH", branch_columns);
}

// Values go in by position, so each row needs as many cells as the table has columns. No rows
// means no statement, as VALUES with nothing after it is a syntax error.
void Db_Test::insert(const char* table, const std::vector<Row>& rows) {
  if (rows.empty()) return;
  std::string s = std::string("INSERT INTO ") + table + " VALUES ";
  for (size_t r = 0; r < rows.size(); ++r) {
    s += r ? ",(" : "(";
    for (size_t c = 0; c < rows[r].size(); ++c) {
      if (c) s += ",";
      if (!rows[r][c]) {
        s += "NULL";
        continue;
      }
      const std::string& v = *rows[r][c];
      // Escaping can double each byte and adds a terminator: "it's" gets 9 bytes, uses 5, and is
      // cut to that length.
      std::string escaped(2 * v.size() + 1, '\0');
      escaped.resize(mysql_real_escape_string(admin, &escaped[0], v.c_str(), v.size()));
      s += "'" + escaped + "'";
    }
    s += ")";
  }
  sql(s);
}

// Needs at least one bus. Generation at the first bus equals load at the last, so chain(3, 50)
// sends 50 MW through both 1-2 and 2-3.
void Db_Test::chain(int buses, double load_mw) {
  create_tables();
  std::vector<Row> b, k;
  for (int i = 1; i <= buses; ++i) b.push_back(bus_row(i));
  b.back()[bus_col::load_mw] = text(load_mw);
  b.front()[bus_col::gen_mw] = text(load_mw);
  for (int i = 1; i < buses; ++i) k.push_back(branch_row(i, i + 1, 0.1));
  insert("176_BUS", b);
  insert("176_BRANCH", k);
}

std::vector<std::string> Db_Test::read_database() {
  FILE* f = std::tmpfile();
  loader_out = f;
  Database_Read();
  // Reset before the file is closed, so the loader never holds a closed stream.
  loader_out = nullptr;
  std::string all;
  std::rewind(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
  std::fclose(f);
  return lines_of(all);
}

// Changes the environment of the test process itself, which programs started by run_program
// inherit. Unsetting the rest keeps settings from the developer's shell out of the tests.
void Db_Test::use_viewer_settings() {
  setenv("HOME", home.c_str(), 1);
  setenv("GRIDDAY_DB_SOCKET", socket.c_str(), 1);
  setenv("GRIDDAY_DB_USER", user.c_str(), 1);
  setenv("GRIDDAY_DB_PASSWORD", password.c_str(), 1);
  unsetenv("GRIDDAY_DB_HOST");
  unsetenv("GRIDDAY_DB_PORT");
  unsetenv("GRIDDAY_DB_CONNECT_TIMEOUT");
  unsetenv("GRIDDAY_DB_READ_TIMEOUT");
  unsetenv("GRIDDAY_DB_LOCK_TIMEOUT");
  unsetenv("MYSQL_UNIX_PORT");
  unsetenv("MYSQL_HOST");
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  std::string line;
  while (std::getline(s, line)) lines.push_back(line);
  return lines;
}

Report_Run run_report(const std::string& args) { return run_program(GRIDDAY_REPORT_EXE, args); }

// Status is the exit code, -1 if there was no directory to run in or no normal exit, -2 if the
// directory could not be removed. The shell splits args, so callers quote what needs it.
Report_Run run_program(const std::string& exe, const std::string& args, int limit_seconds) {
  char dir[] = "/tmp/gridday-run-XXXXXX";
  Report_Run r{-1, "", ""};
  if (!mkdtemp(dir)) return r;
  std::string d = dir;
  // Killed when over its time: a program that hangs fails the test, it does not stop the suite.
  std::string cmd = "timeout -s KILL " + std::to_string(limit_seconds) + " '" + exe + "' " + args + " >'" + d +
                    "/out' 2>'" + d + "/err'";
  int status = std::system(cmd.c_str());
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read_file(d + "/out");
  r.err = read_file(d + "/err");
  std::string rm = "rm -rf '" + d + "'";
  if (std::system(rm.c_str()) != 0) r.status = -2;
  return r;
}

// A session separate from the shared one; the caller closes it, and gets null after a recorded
// test failure if connecting fails.
MYSQL* admin_session() { return admin_connection(); }

// Gives 0 when no pid can be read; check before signalling, as kill() takes 0 to mean the caller's
// own process group.
long server_pid() {
  std::ifstream in(state_dir() + "/mariadbd.pid");
  long pid = 0;
  in >> pid;
  return pid;
}
