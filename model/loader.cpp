// Reads tables 176_BUS and 176_BRANCH row by row into the network tables; totals the hourly demand.
//
// Sections: reading one cell | bus rows | branch rows | waiting for the server | Database_Read.
// Every value arrives as text: integers read as strtol reads them, reals as strtod reads them.
// A NULL reads as 0 (and ends a branch polyline). A table with fewer columns than the layout
// refuses the network; so does a server that does not answer in time.
#include "model/loader.h"

#include "model/db_connection.h"  // brings mysql.h
#undef NAME_LEN  // the client library's; the bus name length below is ours

#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "model/columns.h"
#include "model/progress.h"
#include "model/state.h"

FILE* loader_out = nullptr;

namespace {

MYSQL* mysql;
MYSQL_RES* res;
MYSQL_ROW row;
Db_Timeouts limits;
std::string failure;  // why the network was refused; "" while it was not
bool failure_said = false;  // failure is a line the loader printed itself
bool stopped = false;  // the server ran out of time or cannot be used: ask it nothing more
bool connected = false;
std::map<int, std::string> text_reactances;  // branch index -> its reactance cell that held no number

FILE* out() { return loader_out ? loader_out : stdout; }

// ---- reading one cell ---------------------------------------------------------------------------

// What one table's rows had that the layout does not expect.
struct Oddities {
  unsigned columns = 0;     // columns in the result
  long nulls = 0;           // NULLs outside the vertex columns, read as 0
  long first_null_row = 0;  // 1-based
  int first_null_column = 0;
  long names_cut = 0;       // bus names longer than NAME_LEN
  long misnumbered = 0;     // bus rows whose number is not their position
  long first_misnumbered_row = 0;
  int first_misnumber = 0;
  long no_capacity = 0;     // branch rows whose capacity is 0 or less, taken as none
  long first_no_capacity_row = 0;
  float first_no_capacity = 0;
};

const char* cell(int column) {
  return static_cast<unsigned>(column) < mysql_num_fields(res) ? row[column] : nullptr;
}

// Value of a column that should never be NULL; a NULL (or a missing column) reads as 0.
const char* value(int column, long row_number, Oddities& odd) {
  const char* text = cell(column);
  if (!text && static_cast<unsigned>(column) < odd.columns) {
    if (odd.nulls++ == 0) {
      odd.first_null_row = row_number;
      odd.first_null_column = column;
    }
  }
  return text;
}

int to_int(const char* text) {
  if (!text) return 0;
  long v = std::strtol(text, nullptr, 10);
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

float to_real(const char* text) { return text ? static_cast<float>(std::strtod(text, nullptr)) : 0.0f; }

// A cell's text as a message can quote it: at most 40 bytes (never cutting a UTF-8 character),
// control characters as '?'.
std::string quotable(const char* text) {
  std::string t(text, strnlen(text, 41));
  if (t.size() > 40) {
    size_t kept = 40;
    while (kept > 0 && (static_cast<unsigned char>(t[kept]) & 0xC0) == 0x80) --kept;
    t.resize(kept);
  }
  for (char& ch : t)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
  return t;
}

// False for a text in which strtod finds no number at all ("", "abc"); such a text reads as 0.
bool holds_a_number(const char* text) {
  char* end = nullptr;
  std::strtod(text, &end);
  return end != text;
}

// Copies at most NAME_LEN bytes, never splitting a UTF-8 character. True when the name was cut.
bool copy_name(char* name, int column) {
  const char* text = cell(column);
  unsigned long length = text ? mysql_fetch_lengths(res)[column] : 0;
  length = text ? strnlen(text, length) : 0;
  unsigned long kept = length;
  if (length > NAME_LEN) {
    kept = NAME_LEN;
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
  }
  if (kept) std::memcpy(name, text, kept);
  name[kept] = '\0';
  return kept < length;
}

// ---- bus rows -----------------------------------------------------------------------------------

// Appends row i (the tables hold rows 0..i-1) to the three bus tables.
void read_bus_row(int i, Oddities& odd) {
  using namespace bus_col;
  long row_number = i + 1;
  auto integer = [&](int c) { return to_int(value(c, row_number, odd)); };
  auto real = [&](int c) { return to_real(value(c, row_number, odd)); };
  bus.emplace_back();
  Gbus.emplace_back();
  bus_dsp.emplace_back();
  Bus_Record& b = bus[i];
  b.number = integer(number);
  // The bus is the row's position; a number that says otherwise means rows the user ordered
  // differently from what the key gives.
  if (b.number != i + 1 && odd.misnumbered++ == 0) {
    odd.first_misnumbered_row = row_number;
    odd.first_misnumber = b.number;
  }
  value(name, row_number, odd);  // counts a NULL name
  if (copy_name(b.name, name)) ++odd.names_cut;
  b.area = integer(area);
  b.zone = integer(zone);
  b.type = integer(type);
  b.voltage = real(voltage);
  b.angle = real(angle);
  b.load_mw = real(load_mw);
  b.load_mvar = real(load_mvar);
  b.gen_mw = real(gen_mw);
  b.gen_mvar = real(gen_mvar);
  b.base_kv = real(base_kv);
  b.desired_volts = real(desired_volts);
  b.max_limit = real(max_limit);
  b.min_limit = real(min_limit);
  b.shunt_g = real(shunt_g);
  b.shunt_b = real(shunt_b);
  b.remote_bus = integer(remote_bus);
  for (int h = 0; h < HOURS; ++h) {
    bus_dsp[i].load[h] = real(load_of_hour(h));
    bus_dsp[i].gen[h] = real(gen_of_hour(h));
  }
  Bus_Graphic& g = Gbus[i];
  for (int c = 0; c < 4; ++c) g.bar[c] = real(bar + c);
  g.gen_dir = integer(gen_dir);
  g.gen_x = real(gen_x);
  g.gen_y = real(gen_y);
  g.load_dir = integer(load_dir);
  g.load_x = real(load_x);
  g.load_y = real(load_y);
  g.shunt_dir = integer(shunt_dir);
  g.shunt_x = real(shunt_x);
  g.shunt_y = real(shunt_y);
}

// ---- branch rows --------------------------------------------------------------------------------

// Appends row k (the tables hold rows 0..k-1) to the three branch tables.
void read_branch_row(int k, Oddities& odd) {
  using namespace branch_col;
  long row_number = k + 1;
  auto integer = [&](int c) { return to_int(value(c, row_number, odd)); };
  auto real = [&](int c) { return to_real(value(c, row_number, odd)); };
  branch.emplace_back();
  Gbranch.emplace_back();
  branch_dsp.emplace_back();
  Branch_Record& b = branch[k];
  b.tap_bus = integer(tap_bus);
  b.z_bus = integer(z_bus);
  b.area = integer(area);
  b.zone = integer(zone);
  b.circuit = integer(circuit);
  b.type = integer(type);
  b.r = real(r);
  const char* x_text = value(x, row_number, odd);
  b.x = to_real(x_text);
  if (x_text && !holds_a_number(x_text)) text_reactances[k] = quotable(x_text);
  b.line_b = real(line_b);
  b.rating1 = integer(rating1);
  b.rating2 = integer(rating2);
  b.rating3 = integer(rating3);
  b.control_bus = integer(control_bus);
  b.side = integer(side);
  b.turns_ratio = real(turns_ratio);
  b.phase_angle = real(phase_angle);
  b.min_tap = real(min_tap);
  b.max_tap = real(max_tap);
  b.step_size = real(step_size);
  b.min_limit = real(min_limit);
  b.max_limit = real(max_limit);
  // A capacity of 0 or less gives no loading; a negative one would give negative loadings and
  // rank the smallest flow highest.
  float& c = branch_dsp[k].capacity;
  c = real(capacity);
  if (c <= 0) {
    if (odd.no_capacity++ == 0) {
      odd.first_no_capacity_row = row_number;
      odd.first_no_capacity = c;
    }
    c = 0;
  }
  for (int h = 0; h < HOURS; ++h) branch_dsp[k].flow[h] = real(flow + h);

  // The polyline runs until the first NULL (or missing) vertex column.
  Branch_Graphic& g = Gbranch[k];
  int values = 0;
  while (values < 2 * MAX_POINTS) {
    const char* text = cell(points + values);
    if (!text) break;
    g.points[values / 2][values % 2] = to_real(text);
    ++values;
  }
  g.npoints = values / 2;
  g.marker_x = real(marker_x);
  g.marker_y = real(marker_y);
}

// ---- waiting for the server ---------------------------------------------------------------------

// True (and the reason kept) when the last call, about `what` (a table, the database), failed
// because the server did not answer in time or a table stayed locked: nothing more is asked of
// the server, each question would wait as long again.
bool out_of_time(const char* what) {
  if (!mysql || !connected) return false;
  unsigned code = mysql_errno(mysql);
  char text[256];
  if (code == 1205) {  // ER_LOCK_WAIT_TIMEOUT
    std::snprintf(text, sizeof text, "%s stayed locked by another session for %u s (GRIDDAY_DB_LOCK_TIMEOUT); "
                  "no network loaded", what, limits.lock);
  } else if (code == 2013 || code == 2006) {  // CR_SERVER_LOST, CR_SERVER_GONE_ERROR
    std::snprintf(text, sizeof text, "the database server did not answer within %u s while reading %s "
                  "(GRIDDAY_DB_READ_TIMEOUT), or went away; no network loaded", limits.read, what);
  } else {
    return false;
  }
  failure = text;
  stopped = true;
  return true;
}

// ---- Database_Read ------------------------------------------------------------------------------

bool send(const char* statement) {
  return mysql && mysql_real_query(mysql, statement, std::strlen(statement)) == 0;
}

const char* error_text() { return mysql ? mysql_error(mysql) : "out of memory"; }

// A server that cannot be used at all (no connection, no database): the cause in one line, and
// nothing more is asked of it, as every further question would only fail again ("server has
// gone away").
void refuse(const char* what) {
  failure = std::string(what) + error_text();
  std::fprintf(out(), "%s\n", failure.c_str());
  failure_said = true;
  stopped = true;
}

// Streams the rows of the last SELECT into the tables, which grow row by row: they hold what
// arrived, never what a count claims. Returns the number stored; false in *ok when the rows could
// not be read to the end (the server failed, or the rows did not fit in memory: then the network
// is refused).
int read_rows(const char* table, int needed_columns, void (*read_row)(int, Oddities&), bool* ok) {
  *ok = false;
  res = mysql_use_result(mysql);
  if (!res) {
    std::fprintf(out(), "Error reading %s: %s\n", table, error_text());
    return 0;
  }
  Oddities odd;
  odd.columns = mysql_num_fields(res);
  int stored = 0;
  bool fits = true;
  try {
    while ((row = mysql_fetch_row(res))) {
      if (stored == INT_MAX) throw std::bad_alloc();
      read_row(stored++, odd);
    }
  } catch (const std::bad_alloc&) {
    fits = false;
    char text[200];
    std::snprintf(text, sizeof text, "table %s: %d rows read, and there is no memory for more; no network loaded",
                  table, stored);
    if (failure.empty()) failure = text;
    while (mysql_fetch_row(res)) {}  // the rest of the result, so that the connection stays usable
  }
  *ok = fits && mysql_errno(mysql) == 0;
  if (fits && !*ok && !out_of_time((std::string("table ") + table).c_str()))
    std::fprintf(out(), "Error reading %s: %s\n", table, error_text());
  mysql_free_result(res);
  res = nullptr;

  if (odd.columns < static_cast<unsigned>(needed_columns) && failure.empty()) {
    char text[200];
    std::snprintf(text, sizeof text, "table %s has %u columns, the network needs %d; it cannot be used", table,
                  odd.columns, needed_columns);
    failure = text;
  }
  if (odd.misnumbered > 0)
    std::fprintf(out(), "%s: row %ld has number %d, but a bus is numbered by its row position (bus %ld); "
                 "%ld row(s) disagree, the positions are used\n", table, odd.first_misnumbered_row,
                 odd.first_misnumber, odd.first_misnumbered_row, odd.misnumbered);
  if (odd.nulls > 0)
    std::fprintf(out(), "%s: %ld NULL value(s) read as 0, the first in row %ld, column %d\n", table, odd.nulls,
                 odd.first_null_row, odd.first_null_column);
  if (odd.no_capacity > 0)
    std::fprintf(out(), "%s: capacity (column %d) is 0 or less in %ld row(s), the first row %ld (%.9g MW); "
                 "such a branch is taken as having no capacity (no loading)\n", table, branch_col::capacity,
                 odd.no_capacity, odd.first_no_capacity_row, odd.first_no_capacity);
  if (odd.names_cut > 0)
    std::fprintf(out(), "%s: %ld bus name(s) longer than %d characters cut to %d\n", table, odd.names_cut,
                 NAME_LEN, NAME_LEN);
  return stored;
}

}  // namespace

std::string network_name;

void total_demand() {
  const int hours = day_hours();
  for (int h = 0; h < HOURS; ++h) demanda_L[h] = 0;
  for (int h = 0; h < hours; ++h) {
    double sum = 0;
    for (int i = 0; i < bus_num; ++i) sum += bus_dsp[i].load[h];
    demanda_L[h] = (float)sum;
  }
  max_demanda_L = demanda_L[0];
  for (int h = 1; h < hours; ++h)
    if (demanda_L[h] > max_demanda_L) max_demanda_L = demanda_L[h];
}

const std::string& loader_failure() { return failure; }

bool loader_failure_said() { return failure_said; }

const char* reactance_text(int k) {
  auto found = text_reactances.find(k);
  return found == text_reactances.end() ? nullptr : found->second.c_str();
}

void Database_Read() {
  clear_network();
  bool ok = false;
  failure.clear();
  failure_said = false;
  stopped = false;
  text_reactances.clear();
  std::string warnings;
  limits = db_timeouts(&warnings);
  if (!warnings.empty()) std::fputs(warnings.c_str(), out());

  mysql = mysql_init(nullptr);
  connected = mysql && connect_to_network_database(mysql, limits);
  if (connected) {
    progress("Connected to MySQL...\n");
  } else if (mysql && mysql_errno(mysql) == 2013) {  // the server took the call but never answered
    char text[200];
    std::snprintf(text, sizeof text, "the database server did not answer within %u s "
                  "(GRIDDAY_DB_CONNECT_TIMEOUT); no network loaded", limits.connect);
    failure = text;
    stopped = true;
  } else {
    refuse("Error connectin ot database: ");
  }

  if (!stopped) {
    if (send("USE quorvandel"))
      progress("Query for using quorvandel made...\n");
    else if (!out_of_time("database quorvandel"))
      refuse("Error using quorvandel database: ");
  }

  // A failed SELECT has no rows to read, and no count line claims it went well.
  if (!stopped) {
    if (send("SELECT * FROM 176_BUS")) {
      progress("Bus Data Query made...\n");
      bus_num = read_rows("176_BUS", bus_col::count, read_bus_row, &ok);
      if (ok) progress("%i BUSES, QUERY IS OK!\n", bus_num);
    } else if (!out_of_time("table 176_BUS")) {
      std::fprintf(out(), "Error making Bus Data Query: %s\n", error_text());
    }
  }

  if (!stopped) {
    if (send("SELECT * FROM 176_BRANCH")) {
      progress("Branch Data Query made...\n");
      branch_num = read_rows("176_BRANCH", branch_col::count, read_branch_row, &ok);
      if (ok) progress("%i BRANCHES, QUERY IS OK!\n", branch_num);
    } else if (!out_of_time("table 176_BRANCH")) {
      std::fprintf(out(), "Error making Branch Data Query: %s\n", error_text());
    }
  }

  // The network's own name, when whoever wrote the tables left one as 176_BUS's comment (the
  // importer leaves the case file's name); the bundled network has none.
  network_name.clear();
  if (!stopped && ok &&
      send("SELECT TABLE_COMMENT FROM information_schema.TABLES "
           "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '176_BUS'")) {
    if (MYSQL_RES* r = mysql_store_result(mysql)) {
      if (MYSQL_ROW row = mysql_fetch_row(r))
        if (row[0]) network_name = row[0];
      mysql_free_result(r);
    }
  }

  if (mysql) mysql_close(mysql);
  mysql = nullptr;
  std::fflush(out());
  total_demand();
}
