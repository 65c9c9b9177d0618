// Opens the connection to the network database with settings from outside the program.
#pragma once

#include <mysql.h>

// Connects handle to database quorvandel. GRIDDAY_DB_USER, GRIDDAY_DB_PASSWORD, GRIDDAY_DB_SOCKET,
// GRIDDAY_DB_HOST and GRIDDAY_DB_PORT, where set, win; the rest comes from the [client] group of the
// usual MySQL option files (~/.my.cnf), else the client library's defaults (local server).
// Returns mysql_real_connect's result.
MYSQL* connect_to_network_database(MYSQL* handle);
