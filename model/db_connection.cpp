// Connection settings: environment first, then the MySQL option files, then the library defaults.
#include "model/db_connection.h"

#include <cstdlib>

namespace {

// The variable's value, or nullptr when unset or empty so the option files decide.
const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

MYSQL* connect_to_network_database(MYSQL* handle) {
  mysql_options(handle, MYSQL_READ_DEFAULT_GROUP, "client");
  const char* host = setting("GRIDDAY_DB_HOST");
  const char* user = setting("GRIDDAY_DB_USER");
  // An empty password is a password: only an unset variable defers to the option files.
  const char* password = std::getenv("GRIDDAY_DB_PASSWORD");
  // Passed to the connect call, the socket beats any socket the option files name.
  const char* socket = setting("GRIDDAY_DB_SOCKET");
  const char* port_text = setting("GRIDDAY_DB_PORT");
  unsigned port = port_text ? static_cast<unsigned>(std::strtoul(port_text, nullptr, 10)) : 0;
  return mysql_real_connect(handle, host, user, password, "quorvandel", port, socket, 0);
}
