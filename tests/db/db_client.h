// Test helpers for a real MariaDB server: run scripts, read option files, connect, query.
#pragma once

#include <mysql.h>
#undef NAME_LEN  // the client library's; the network tables have their own

#include <string>
#include <vector>

struct Command_Result {
  int status;          // exit status, -1 when it did not exit normally
  std::string output;  // stdout and stderr together
};

// Runs a shell command line.
Command_Result run_command(const std::string& command);

// Path of scripts/db.sh in the checkout.
std::string db_script();

// The value of a key in the [client] group of an option file, "" when absent, read by the scripts'
// one reader (scripts/option_file.sh).
std::string option_value(const std::string& cnf, const std::string& key);

// Connects with the [client] settings of the option file (and nothing else); nullptr on failure,
// with the client library's message in *error.
MYSQL* connect_with(const std::string& cnf, const char* database, std::string* error);

// Runs a statement; "" on success, else the server's message.
std::string execute(MYSQL* db, const std::string& statement);

// All rows of a query as text (NULL as "NULL"); fails the calling test when the query fails.
std::vector<std::vector<std::string>> select_rows(MYSQL* db, const std::string& statement);
