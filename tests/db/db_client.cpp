// Test helpers for a real MariaDB server: commands, option files, connections, queries.
#include "db_client.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

// Runs shell commands and SQL for the tests and turns each outcome into plain values that
// assertions can compare. Scripts go through popen with stderr folded into the captured output,
// while option_value keeps the child's stdout alone. A handle from connect_with belongs to the
// caller, who passes it to execute or select_rows and ends it with mysql_close.
Command_Result run_command(const std::string& command) {
  Command_Result r{-1, ""};
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) r.output.append(buffer, n);
  int status = pclose(p);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string db_script() { return std::string(GRIDDAY_SOURCE_DIR) + "/scripts/db.sh"; }

namespace {

std::string shell_word(const std::string& word) {
  std::string q = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and reopens it: it's becomes 'it'\''s'.
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

// Through the scripts' own reader, so that the tests read option files exactly as db.sh and
// export_viewer_env do. Only the value comes back, through a pipe; nothing goes on a command line
// but the file's path and the key.
std::string option_value(const std::string& cnf, const std::string& key) {
  std::string reader = std::string(GRIDDAY_SOURCE_DIR) + "/scripts/option_file.sh";
  // bash -c takes the words after its script as $0, $1 and $2, so the reader, file and key arrive
  // as data and are not parsed as code.
  std::string command = "bash -c 'source \"$0\" && option_value \"$1\" \"$2\"' " + shell_word(reader) + " " +
                        shell_word(cnf) + " " + shell_word(key);
  FILE* p = popen(command.c_str(), "r");
  if (!p) return "";
  std::string value;
  char buffer[512];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) value.append(buffer, n);
  pclose(p);
  if (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

MYSQL* connect_with(const std::string& cnf, const char* database, std::string* error) {
  MYSQL* db = mysql_init(nullptr);
  mysql_options(db, MYSQL_READ_DEFAULT_FILE, cnf.c_str());
  mysql_options(db, MYSQL_READ_DEFAULT_GROUP, "client");
  if (mysql_real_connect(db, nullptr, nullptr, nullptr, database, 0, nullptr, 0)) return db;
  // The message lives in the handle, so it must be copied out before mysql_close.
  if (error) *error = mysql_error(db);
  mysql_close(db);
  return nullptr;
}

std::string execute(MYSQL* db, const std::string& statement) {
  if (mysql_real_query(db, statement.c_str(), statement.size()) != 0) return mysql_error(db);
  // A result left unread would make the connection refuse its next statement as out of sync.
  // Statements without rows give a null result here.
  if (MYSQL_RES* r = mysql_store_result(db)) mysql_free_result(r);
  return "";
}

std::vector<std::vector<std::string>> select_rows(MYSQL* db, const std::string& statement) {
  std::vector<std::vector<std::string>> rows;
  if (mysql_real_query(db, statement.c_str(), statement.size()) != 0) {
    ADD_FAILURE() << statement << ": " << mysql_error(db);
    return rows;
  }
  MYSQL_RES* r = mysql_store_result(db);
  if (!r) return rows;
  unsigned n = mysql_num_fields(r);
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    std::vector<std::string> v;
    for (unsigned c = 0; c < n; ++c) v.push_back(row[c] ? row[c] : "NULL");
    rows.push_back(v);
  }
  mysql_free_result(r);
  return rows;
}
