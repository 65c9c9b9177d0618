// Writes the network tables as SQL: the two CREATE TABLE statements and one INSERT per table.
//
// Sections: number texts | column names and types | rows | write_network_sql.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/generator/networks.h"
#include "model/columns.h"
#include "model/state.h"

namespace {

// ---- number texts -------------------------------------------------------------------------------

// The shortest text that strtod reads back, narrowed to float, as the same float; empty for a
// value SQL has no literal for (infinite, not a number), which is never written as another.
std::string real_text(float v) {
  // An empty text is the failure signal: make_rows refuses the table on it. NaN has to go here
  // too, since it never equals itself and the comparison below could not accept it.
  if (!std::isfinite(v)) return "";
  // The float's shortest digits (to_chars) are where the search starts, printed as "%.*g" would
  // print them: the same text as trying 1 to 9 digits with snprintf, in one or two tries.
  char text[32];
  // 13.8f gives "1.38e+01", three digits before the e, so the search starts at three and prints
  // "13.8" at the first try.
  std::to_chars_result r = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
  int digits = 0;
  for (char* c = text; c < r.ptr && *c != 'e'; ++c) digits += *c >= '0' && *c <= '9';
  // Nine significant digits tell any two floats apart, so a matching text is found by then; the
  // lower bound keeps the precision at one digit or more.
  for (digits = std::max(1, std::min(9, digits)); digits <= 9; ++digits) {
    // One byte of the buffer is held back for the terminator, which to_chars does not write and
    // strtod needs.
    r = std::to_chars(text, text + sizeof text - 1, static_cast<double>(v), std::chars_format::general, digits);
    *r.ptr = '\0';
    // The text is read as a double and then narrowed, so the shortest float digits can in rare
    // cases land on a neighbouring float; one more digit is tried then.
    if (static_cast<float>(std::strtod(text, nullptr)) == v) break;
  }
  return text;
}

std::string int_text(int v) { return std::to_string(v); }

// A literal that ends where it should under any sql_mode: a quote is doubled (never \', which
// NO_BACKSLASH_ESCAPES would end the string at), a backslash doubled, control bytes dropped.
std::string quoted(const char* s) {
  // The opening and closing quotes are there even for an empty name, so the cell is never the
  // empty text that make_rows takes for a fault.
  std::string q = "'";
  for (; *s; ++s) {
    // Unsigned, because where char is signed a byte of 0x80 or more would be negative, pass for a
    // control byte and be dropped.
    unsigned char c = static_cast<unsigned char>(*s);
    if (c < 0x20 || c == 0x7f) continue;
    if (c == '\'' || c == '\\') q += static_cast<char>(c);
    q += static_cast<char>(c);
  }
  return q + "'";
}

// ---- column names and types ---------------------------------------------------------------------

struct Column {
  std::string name;
  const char* type;
};

const char* const INT = "INT NOT NULL";
const char* const REAL = "DOUBLE NOT NULL";

// Hour 7 becomes "07", so its columns are load_h07 and gen_h07.
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::vector<Column> bus_columns() {
  // Sized to the full width first and then filled by index, so each index below count needs an
  // assignment: one left out would keep an empty name and a null type, which write_create hands to
  // fprintf.
  std::vector<Column> c(bus_col::count);
  // Entry i names column i, so this list and the bus_col indices before hourly have to change
  // together.
  const char* card[] = {"number",   "name",      "area",          "zone",      "type",      "voltage",
                        "angle",    "load_mw",   "load_mvar",     "gen_mw",    "gen_mvar",  "base_kv",
                        "desired_volts", "max_limit", "min_limit", "shunt_g", "shunt_b", "remote_bus"};
  for (int i = 0; i < bus_col::hourly; ++i) c[i] = {card[i], REAL};
  for (int i : {+bus_col::number, +bus_col::area, +bus_col::zone, +bus_col::type, +bus_col::remote_bus})
    c[i].type = INT;
  c[bus_col::name].type = "VARCHAR(12) NOT NULL";
  for (int h = 0; h < HOURS; ++h) {
    c[bus_col::load_of_hour(h)] = {"load_h" + two_digits(h), REAL};
    c[bus_col::gen_of_hour(h)] = {"gen_h" + two_digits(h), REAL};
  }
  c[bus_col::bar + 0] = {"bar_x1", REAL};
  c[bus_col::bar + 1] = {"bar_y1", REAL};
  c[bus_col::bar + 2] = {"bar_x2", REAL};
  c[bus_col::bar + 3] = {"bar_y2", REAL};
  c[bus_col::gen_dir] = {"gen_dir", INT};
  c[bus_col::gen_x] = {"gen_x", REAL};
  c[bus_col::gen_y] = {"gen_y", REAL};
  c[bus_col::load_dir] = {"load_dir", INT};
  c[bus_col::load_x] = {"load_x", REAL};
  c[bus_col::load_y] = {"load_y", REAL};
  c[bus_col::shunt_dir] = {"shunt_dir", INT};
  c[bus_col::shunt_x] = {"shunt_x", REAL};
  c[bus_col::shunt_y] = {"shunt_y", REAL};
  return c;
}

std::vector<Column> branch_columns() {
  std::vector<Column> c(branch_col::count);
  const char* card[] = {"tap_bus",    "z_bus",       "area",    "zone",      "circuit",   "type",
                        "r",          "x",           "line_b",  "rating1",   "rating2",   "rating3",
                        "control_bus", "side",       "turns_ratio", "phase_angle", "min_tap", "max_tap",
                        "step_size",  "min_limit",   "max_limit", "capacity"};
  for (int i = 0; i < branch_col::flow; ++i) c[i] = {card[i], REAL};
  // The types here have to agree with branch_row, which writes these columns with int_text; the
  // loop above made them REAL, so this one must come after it.
  for (int i : {+branch_col::tap_bus, +branch_col::z_bus, +branch_col::area, +branch_col::zone,
                +branch_col::circuit, +branch_col::type, +branch_col::rating1, +branch_col::rating2,
                +branch_col::rating3, +branch_col::control_bus, +branch_col::side})
    c[i].type = INT;
  for (int h = 0; h < HOURS; ++h) c[branch_col::flow + h] = {"flow_h" + two_digits(h), REAL};
  // A NULL vertex ends the polyline.
  for (int v = 0; v < MAX_POINTS; ++v) {
    // x and y alternate: vertex 3 has p3_x at points + 6 and p3_y at points + 7, the same
    // arithmetic as in branch_row.
    c[branch_col::points + 2 * v] = {"p" + std::to_string(v) + "_x", "DOUBLE NULL"};
    c[branch_col::points + 2 * v + 1] = {"p" + std::to_string(v) + "_y", "DOUBLE NULL"};
  }
  c[branch_col::marker_x] = {"marker_x", REAL};
  c[branch_col::marker_y] = {"marker_y", REAL};
  return c;
}

// key: a table constraint, or nullptr for none.
void write_create(FILE* out, const char* table, const std::vector<Column>& columns, const char* key) {
  // Dropping first lets the script be loaded again over an earlier load; whatever the old table
  // held is lost.
  std::fprintf(out, "DROP TABLE IF EXISTS `%s`;\nCREATE TABLE `%s` (\n", table, table);
  for (size_t i = 0; i < columns.size(); ++i) {
    // With a key the last column keeps its comma, because the key line follows it; without one it
    // is the closing line and must have none.
    bool last = i + 1 == columns.size() && !key;
    std::fprintf(out, "  %s %s%s\n", columns[i].name.c_str(), columns[i].type, last ? "" : ",");
  }
  if (key) std::fprintf(out, "  %s\n", key);
  std::fputs(");\n\n", out);
}

// ---- rows ---------------------------------------------------------------------------------------

std::vector<std::string> bus_row(int i) {
  // Cells start empty and make_rows treats an empty cell as a fault, so a column added to bus_col
  // without a line here stops the export instead of shifting the later values.
  std::vector<std::string> v(bus_col::count);
  const Bus_Record& b = bus[i];
  const Bus_Graphic& g = Gbus[i];
  v[bus_col::number] = int_text(b.number);
  v[bus_col::name] = quoted(b.name);
  v[bus_col::area] = int_text(b.area);
  v[bus_col::zone] = int_text(b.zone);
  v[bus_col::type] = int_text(b.type);
  v[bus_col::voltage] = real_text(b.voltage);
  v[bus_col::angle] = real_text(b.angle);
  v[bus_col::load_mw] = real_text(b.load_mw);
  v[bus_col::load_mvar] = real_text(b.load_mvar);
  v[bus_col::gen_mw] = real_text(b.gen_mw);
  v[bus_col::gen_mvar] = real_text(b.gen_mvar);
  v[bus_col::base_kv] = real_text(b.base_kv);
  v[bus_col::desired_volts] = real_text(b.desired_volts);
  v[bus_col::max_limit] = real_text(b.max_limit);
  v[bus_col::min_limit] = real_text(b.min_limit);
  v[bus_col::shunt_g] = real_text(b.shunt_g);
  v[bus_col::shunt_b] = real_text(b.shunt_b);
  v[bus_col::remote_bus] = int_text(b.remote_bus);
  for (int h = 0; h < HOURS; ++h) {
    v[bus_col::load_of_hour(h)] = real_text(bus_dsp[i].load[h]);
    v[bus_col::gen_of_hour(h)] = real_text(bus_dsp[i].gen[h]);
  }
  for (int e = 0; e < 4; ++e) v[bus_col::bar + e] = real_text(g.bar[e]);
  v[bus_col::gen_dir] = int_text(g.gen_dir);
  v[bus_col::gen_x] = real_text(g.gen_x);
  v[bus_col::gen_y] = real_text(g.gen_y);
  v[bus_col::load_dir] = int_text(g.load_dir);
  v[bus_col::load_x] = real_text(g.load_x);
  v[bus_col::load_y] = real_text(g.load_y);
  v[bus_col::shunt_dir] = int_text(g.shunt_dir);
  v[bus_col::shunt_x] = real_text(g.shunt_x);
  v[bus_col::shunt_y] = real_text(g.shunt_y);
  return v;
}

std::vector<std::string> branch_row(int k) {
  std::vector<std::string> v(branch_col::count);
  const Branch_Record& b = branch[k];
  const Branch_Graphic& g = Gbranch[k];
  v[branch_col::tap_bus] = int_text(b.tap_bus);
  v[branch_col::z_bus] = int_text(b.z_bus);
  v[branch_col::area] = int_text(b.area);
  v[branch_col::zone] = int_text(b.zone);
  v[branch_col::circuit] = int_text(b.circuit);
  v[branch_col::type] = int_text(b.type);
  v[branch_col::r] = real_text(b.r);
  v[branch_col::x] = real_text(b.x);
  v[branch_col::line_b] = real_text(b.line_b);
  v[branch_col::rating1] = int_text(b.rating1);
  v[branch_col::rating2] = int_text(b.rating2);
  v[branch_col::rating3] = int_text(b.rating3);
  v[branch_col::control_bus] = int_text(b.control_bus);
  v[branch_col::side] = int_text(b.side);
  v[branch_col::turns_ratio] = real_text(b.turns_ratio);
  v[branch_col::phase_angle] = real_text(b.phase_angle);
  v[branch_col::min_tap] = real_text(b.min_tap);
  v[branch_col::max_tap] = real_text(b.max_tap);
  v[branch_col::step_size] = real_text(b.step_size);
  v[branch_col::min_limit] = real_text(b.min_limit);
  v[branch_col::max_limit] = real_text(b.max_limit);
  v[branch_col::capacity] = real_text(branch_dsp[k].capacity);
  for (int h = 0; h < HOURS; ++h) v[branch_col::flow + h] = real_text(branch_dsp[k].flow[h]);
  // Brought into 0 to MAX_POINTS before use, so that no vertex beyond MAX_POINTS counts as
  // present; a negative count gives a branch without vertices.
  int n = g.npoints < 0 ? 0 : g.npoints > MAX_POINTS ? MAX_POINTS : g.npoints;
  for (int p = 0; p < MAX_POINTS; ++p) {
    // With n = 2, p0 and p1 hold numbers and any later vertex the word NULL. That text is not
    // empty, so make_rows lets it pass, while a non-finite coordinate below n still fails the row.
    v[branch_col::points + 2 * p] = p < n ? real_text(g.points[p][0]) : "NULL";
    v[branch_col::points + 2 * p + 1] = p < n ? real_text(g.points[p][1]) : "NULL";
  }
  v[branch_col::marker_x] = real_text(g.marker_x);
  v[branch_col::marker_y] = real_text(g.marker_y);
  return v;
}

using Rows = std::vector<std::vector<std::string>>;

// Every row's cells; false, with *error naming the row and column, when a value has no literal.
bool make_rows(const char* table, int count, std::vector<std::string> (*row)(int), const std::vector<Column>& columns,
               Rows* rows, std::string* error) {
  for (int i = 0; i < count; ++i) {
    rows->push_back(row(i));
    for (size_t c = 0; c < rows->back().size(); ++c)
      if (rows->back()[c].empty()) {
        *error = std::string(table) + " row " + std::to_string(i + 1) + ", column " + columns[c].name +
                 ": the value is not a finite number, so it cannot be written";
        // Stops at the first fault; the rows gathered so far stay in *rows, and write_network_sql
        // drops them by returning.
        return false;
      }
  }
  return true;
}

void write_rows(FILE* out, const char* table, const Rows& rows) {
  // An INSERT with nothing after VALUES is a syntax error, so an empty table gets only its CREATE.
  if (rows.empty()) return;
  // No column list is given, so values match columns purely by position, and the cells have to
  // stand in the order of the CREATE TABLE.
  std::fprintf(out, "INSERT INTO `%s` VALUES\n", table);
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string>& v = rows[i];
    std::fputc('(', out);
    // The cell goes in as an argument, not as the format, so a percent sign in a bus name is
    // printed as it is.
    for (size_t c = 0; c < v.size(); ++c) std::fprintf(out, c ? ",%s" : "%s", v[c].c_str());
    std::fputs(i + 1 < rows.size() ? "),\n" : ");\n\n", out);
  }
}

}  // namespace

// ---- write_network_sql --------------------------------------------------------------------------

bool write_network_sql(FILE* out, std::string* error) {
  // Both tables are turned into text before the first byte is written, so a value without a
  // literal leaves the output untouched rather than holding half a script.
  Rows bus_table, branch_table;
  std::string fault;
  if (!make_rows("176_BUS", bus_rows(), bus_row, bus_columns(), &bus_table, &fault) ||
      !make_rows("176_BRANCH", branch_rows(), branch_row, branch_columns(), &branch_table, &fault)) {
    if (error) *error = fault;
    return false;
  }
  std::fputs("-- gridday network tables: one row per bus and per branch, read by column position.\n"
             "-- Load into any database, e.g.: mariadb quorvandel < sample_network.sql\n\n",
             out);
  // The bus number is the key, so rows come back in bus-number order. Branch rows keep the
  // order they were inserted in.
  write_create(out, "176_BUS", bus_columns(), "PRIMARY KEY (number)");
  write_create(out, "176_BRANCH", branch_columns(), nullptr);
  write_rows(out, "176_BUS", bus_table);
  write_rows(out, "176_BRANCH", branch_table);
  return true;
}
