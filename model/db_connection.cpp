// Connection settings: environment first, then the MySQL option files, then the library defaults.
#include "model/db_connection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The variable's value, or nullptr when unset or empty so the option files decide.
const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// Seconds from the variable NAME; the default when unset, or (with a warning) when not 1..86400.
unsigned seconds(const char* name, unsigned fallback, std::string* warnings) {
  const char* text = setting(name);
  if (!text) return fallback;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  if (errno == 0 && end != text && *end == '\0' && v >= 1 && v <= 86400) return static_cast<unsigned>(v);
  if (warnings) {
    char line[160];
    std::snprintf(line, sizeof line, "%s is not a whole number of seconds from 1 to 86400; using %u\n", name,
                  fallback);
    *warnings += line;
  }
  return fallback;
}

}  // namespace

Db_Timeouts db_timeouts(std::string* warnings) {
  Db_Timeouts t;
  t.connect = seconds("GRIDDAY_DB_CONNECT_TIMEOUT", t.connect, warnings);
  t.read = seconds("GRIDDAY_DB_READ_TIMEOUT", t.read, warnings);
  t.lock = seconds("GRIDDAY_DB_LOCK_TIMEOUT", t.lock, warnings);
  return t;
}

MYSQL* connect_to_network_database(MYSQL* handle, const Db_Timeouts& limits) {
  // An option file of its own (a batch job's, mode 0600) in place of ~/.my.cnf and the system's.
  if (const char* file = setting("GRIDDAY_DB_OPTION_FILE")) mysql_options(handle, MYSQL_READ_DEFAULT_FILE, file);
  mysql_options(handle, MYSQL_READ_DEFAULT_GROUP, "client");
  // The client library waits without end by default: a stopped server would hang the program.
  mysql_options(handle, MYSQL_OPT_CONNECT_TIMEOUT, &limits.connect);
  mysql_options(handle, MYSQL_OPT_READ_TIMEOUT, &limits.read);
  mysql_options(handle, MYSQL_OPT_WRITE_TIMEOUT, &limits.read);
  const char* host = setting("GRIDDAY_DB_HOST");
  const char* user = setting("GRIDDAY_DB_USER");
  // An empty password is a password: only an unset variable defers to the option files.
  const char* password = std::getenv("GRIDDAY_DB_PASSWORD");
  // Passed to the connect call, the socket beats any socket the option files name.
  const char* socket = setting("GRIDDAY_DB_SOCKET");
  const char* port_text = setting("GRIDDAY_DB_PORT");
  unsigned port = port_text ? static_cast<unsigned>(std::strtoul(port_text, nullptr, 10)) : 0;
  MYSQL* connected = mysql_real_connect(handle, host, user, password, "quorvandel", port, socket, 0);
  if (connected) {
    // A table locked by a writer would otherwise block the reads for the server's default, a day.
    std::string statement = "SET SESSION lock_wait_timeout = " + std::to_string(limits.lock);
    mysql_real_query(handle, statement.c_str(), statement.size());
  }
  return connected;
}
