// Opens the connection to the network database with settings from outside the program.
#pragma once

#include <mysql.h>

#include <string>

// How long the program waits for the server, in seconds: to connect (GRIDDAY_DB_CONNECT_TIMEOUT,
// 5), for a reply while reading (GRIDDAY_DB_READ_TIMEOUT, 30) and for a table another session
// holds locked (GRIDDAY_DB_LOCK_TIMEOUT, 20).
struct Db_Timeouts {
  unsigned connect = 5;
  unsigned read = 30;
  unsigned lock = 20;
};

// The limits from the environment; a variable that is not a whole number of seconds from 1 to
// 86400 keeps its default, and a line saying so goes to *warnings.
Db_Timeouts db_timeouts(std::string* warnings);

// Connects handle to database quorvandel. GRIDDAY_DB_USER, GRIDDAY_DB_PASSWORD, GRIDDAY_DB_SOCKET,
// GRIDDAY_DB_HOST and GRIDDAY_DB_PORT, where set, win; the rest comes from the [client] group of the
// usual MySQL option files (~/.my.cnf), else the client library's defaults (local server).
// The connection waits at most the given limits (the lock limit becomes the session's
// lock_wait_timeout). Returns mysql_real_connect's result.
MYSQL* connect_to_network_database(MYSQL* handle, const Db_Timeouts& limits);
