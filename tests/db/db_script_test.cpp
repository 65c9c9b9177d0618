// scripts/db.sh against a real server of its own: idempotent start, private files, a read-only viewer.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "db_client.h"

namespace {

// Drives db.sh through the shell and checks its effects from outside: exit codes, file modes,
// option files and live connections. One server under STATE is started for the suite and shared,
// so a test that stops it or adds a table must put things back. The tests depend on the order they
// are written in, because logged gathers the script's output as they run and the last test
// searches it for passwords. One test also runs a second server in a folder of its own.
const std::string STATE = DB_SCRIPT_STATE;

Command_Result db(const std::string& args) { return run_command(db_script() + " " + args); }

// run_command mixes stderr into its output, so a failed cat gives "" here instead of passing its
// error message off as the file's contents.
std::string read_file(const std::string& path) {
  Command_Result r = run_command("cat '" + path + "'");
  return r.status == 0 ? r.output : "";
}

// The mask drops the file type and keeps the permission bits, at most 07777. The failure value
// 0xFFFF lies above that, so a missing file can't match an expected mode.
unsigned mode_of(const std::string& path) {
  struct stat s {};
  return stat(path.c_str(), &s) == 0 ? (s.st_mode & 07777) : 0xFFFF;
}

// Everything the script printed during the suite, to check no password ever shows.
std::vector<std::string> outputs;

// db alone records nothing; a call whose output should be searched for passwords has to go through
// here.
Command_Result logged(const std::string& args) {
  Command_Result r = db(args);
  outputs.push_back(r.output);
  return r;
}

class Db_Script : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A server left over from an interrupted run must stop before its folder is deleted. The
    // status is ignored, since there may be none to stop.
    db("stop " + STATE);
    run_command("rm -rf '" + STATE + "'");
    Command_Result r = logged("start " + STATE);
    ASSERT_EQ(r.status, 0) << r.output;
  }
  static void TearDownTestSuite() { db("stop " + STATE); }

  std::string viewer_cnf = STATE + "/viewer.cnf";
  std::string admin_cnf = STATE + "/admin.cnf";
};

TEST_F(Db_Script, StartingTwiceKeepsTheServerAndThePasswords) {
  std::string pid = read_file(STATE + "/mariadbd.pid");
  std::string viewer = read_file(viewer_cnf), admin = read_file(admin_cnf);
  // Two failed reads would both give "" and compare equal below, so the pid must be there first.
  ASSERT_FALSE(pid.empty());
  Command_Result again = logged("start " + STATE);
  EXPECT_EQ(again.status, 0) << again.output;
  // The same pid shows that the second start left the running server alone instead of replacing
  // it.
  EXPECT_EQ(read_file(STATE + "/mariadbd.pid"), pid);
  EXPECT_EQ(read_file(viewer_cnf), viewer);
  EXPECT_EQ(read_file(admin_cnf), admin);
  EXPECT_EQ(logged("status " + STATE).status, 0);
}

TEST_F(Db_Script, OptionFilesAndSocketFolderArePrivate) {
  EXPECT_EQ(mode_of(admin_cnf), 0600u);
  EXPECT_EQ(mode_of(viewer_cnf), 0600u);
  EXPECT_EQ(mode_of(STATE), 0700u);
  std::string socket = option_value(viewer_cnf, "socket");
  ASSERT_FALSE(socket.empty());
  // On Linux a socket address holds a path of at most 108 bytes with its terminating null, which
  // leaves 107 for the text.
  EXPECT_LT(socket.size(), 108u);
  EXPECT_EQ(option_value(admin_cnf, "socket"), socket);
  // Cutting at the last slash leaves the folder that holds the socket. With mode 0700, other
  // ordinary users can't reach the socket through it.
  std::string folder = socket.substr(0, socket.rfind('/'));
  EXPECT_EQ(mode_of(folder), 0700u);
  struct stat s {};
  ASSERT_EQ(stat(folder.c_str(), &s), 0);
  EXPECT_EQ(s.st_uid, getuid());
  EXPECT_EQ(option_value(viewer_cnf, "user"), "gridday_viewer");
  EXPECT_GE(option_value(viewer_cnf, "password").size(), 32u);
  EXPECT_NE(option_value(viewer_cnf, "password"), option_value(admin_cnf, "password"));
}

TEST_F(Db_Script, ViewerReadsTheNetworkAndChangesNothing) {
  std::string error;
  MYSQL* v = connect_with(viewer_cnf, "quorvandel", &error);
  ASSERT_NE(v, nullptr) << error;
  auto rows = select_rows(v, "SELECT COUNT(*) FROM 176_BUS");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "176");
  struct Case {
    const char* what;
    const char* statement;
  };
  const Case refused[] = {
      {"insert", "INSERT INTO 176_BRANCH SELECT * FROM 176_BRANCH LIMIT 1"},
      {"update", "UPDATE 176_BUS SET load_mw = 0"},
      {"delete", "DELETE FROM 176_BRANCH"},
      {"create", "CREATE TABLE quorvandel.t (a INT)"},
      {"drop", "DROP TABLE 176_BRANCH"},
      {"alter", "ALTER TABLE 176_BUS ADD COLUMN extra INT"},
      {"other database", "SELECT * FROM mysql.user"},
      {"new database", "CREATE DATABASE gridday_other"},
      {"grant", "GRANT SELECT ON quorvandel.* TO 'someone'@'localhost'"},
  };
  // execute returns "" on success, so a message of any kind counts as a refusal. EXPECT lets the
  // remaining statements run after one is allowed.
  for (const Case& c : refused) EXPECT_NE(execute(v, c.statement), "") << c.what << " was allowed";
  // Counting after the DELETE and DROP attempts shows that the table still exists and still has
  // rows.
  rows = select_rows(v, "SELECT COUNT(*) FROM 176_BRANCH");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0][0], "0");
  mysql_close(v);
}

TEST_F(Db_Script, AccountsNeedTheirPasswords) {
  // Root had no password right after installation: the script must have given it one.
  std::string socket = option_value(admin_cnf, "socket");
  // --no-defaults keeps the client from picking up a password in the user's own option files,
  // which would hide whether root needs one.
  Command_Result root = run_command("mariadb --no-defaults --socket='" + socket + "' -uroot -e 'SELECT 1'");
  EXPECT_NE(root.status, 0) << root.output;
  Command_Result wrong = run_command("mariadb --no-defaults --socket='" + socket +
                                     "' -ugridday_viewer -pnot-the-password -e 'SELECT 1'");
  EXPECT_NE(wrong.status, 0) << wrong.output;
  std::string error;
  MYSQL* a = connect_with(admin_cnf, "quorvandel", &error);
  ASSERT_NE(a, nullptr) << error;
  // The admin account can do what the viewer was refused, and dropping the probe leaves the shared
  // database as it was.
  EXPECT_EQ(execute(a, "CREATE TABLE admin_probe (a INT)"), "");
  EXPECT_EQ(execute(a, "DROP TABLE admin_probe"), "");
  mysql_close(a);
}

TEST_F(Db_Script, StopEndsTheServerAndAStartBringsBackTheData) {
  std::string viewer = read_file(viewer_cnf);
  ASSERT_EQ(logged("stop " + STATE).status, 0);
  EXPECT_NE(logged("status " + STATE).status, 0);
  std::string error;
  MYSQL* v = connect_with(viewer_cnf, "quorvandel", &error);
  EXPECT_EQ(v, nullptr);
  // The check above is not fatal, so a connection that was made after all is still closed here.
  if (v) mysql_close(v);
  EXPECT_EQ(logged("stop " + STATE).status, 0) << "a second stop should be harmless";
  // The macro joins the path as adjacent string literals, so it has to be defined as a literal
  // itself.
  EXPECT_NE(logged("load " + STATE + " " + GRIDDAY_SOURCE_DIR "/data/sample_network.sql").status, 0)
      << "load needs a running server";

  ASSERT_EQ(logged("start " + STATE).status, 0);
  // An unchanged file after a full stop and start shows that the passwords outlive the server
  // process.
  EXPECT_EQ(read_file(viewer_cnf), viewer);
  v = connect_with(viewer_cnf, "quorvandel", &error);
  ASSERT_NE(v, nullptr) << error;
  auto rows = select_rows(v, "SELECT COUNT(*) FROM 176_BUS");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "176");
  mysql_close(v);
}

TEST_F(Db_Script, EmptyStartHasNoTablesUntilLoaded) {
  const std::string empty = STATE + "-empty";
  db("stop " + empty);
  run_command("rm -rf '" + empty + "'");
  ASSERT_EQ(logged("start " + empty + " --empty").status, 0);
  std::string error;
  // Connecting with the database name already succeeds here, so an empty start still has to create
  // the database, just without tables.
  MYSQL* a = connect_with(empty + "/admin.cnf", "quorvandel", &error);
  ASSERT_NE(a, nullptr) << error;
  auto rows = select_rows(a, "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'quorvandel'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "0");

  Command_Result load = logged("load " + empty + " " + GRIDDAY_SOURCE_DIR "/data/sample_network.sql");
  EXPECT_EQ(load.status, 0) << load.output;
  rows = select_rows(a, "SELECT COUNT(*) FROM 176_BUS");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "176");
  mysql_close(a);
  EXPECT_EQ(logged("stop " + empty).status, 0);
  // This server's option files are deleted below, and the last test reads only those under STATE,
  // so its passwords must be looked for now. outputs still holds the text of earlier tests too.
  for (const std::string& cnf : {empty + "/admin.cnf", empty + "/viewer.cnf"})
    for (const std::string& out : outputs) {
      std::string pw = option_value(cnf, "password");
      ASSERT_FALSE(pw.empty());
      EXPECT_EQ(out.find(pw), std::string::npos) << "a password was printed";
    }
  run_command("rm -rf '" + empty + "'");
}

// Last: by now the suite has started, restarted, loaded and stopped.
TEST_F(Db_Script, NoPasswordEverAppearsInTheScriptsOutput) {
  // This needs the earlier tests to have run: a full run has logged eleven outputs by now, but
  // this test alone would have just the one from the suite's setup.
  ASSERT_GE(outputs.size(), 5u);
  for (const std::string& cnf : {admin_cnf, viewer_cnf}) {
    std::string pw = option_value(cnf, "password");
    // An empty string is found at position 0 of any text, so an absent password would otherwise be
    // reported as a printed one.
    ASSERT_FALSE(pw.empty());
    for (const std::string& out : outputs) EXPECT_EQ(out.find(pw), std::string::npos) << "a password was printed";
  }
}

}  // namespace
