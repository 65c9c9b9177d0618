// MATPOWER case files (version 2): mpc.baseMVA, mpc.bus, mpc.gen, mpc.branch, mpc.bus_name and
// mpc.dcline.
//
// Sections: statements of the file | matrices | read_matpower | read_case.
#include <cctype>
#include <cfloat>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "import/case_file.h"
#include "import/text_lines.h"

namespace {

// ---- statements of the file ---------------------------------------------------------------------

// A line without its % comment (a % inside a quoted name stays).
std::string code_of(const std::string& line) {
  // The flag flips at each apostrophe, so a doubled '' inside a name flips it twice and leaves it
  // as it was: in 'A''B % 2' the % still counts as quoted.
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\'') quoted = !quoted;
    if (line[i] == '%' && !quoted) return line.substr(0, i);
  }
  return line;
}

// "mpc.NAME = rest": the field name, and where the right-hand side starts; false for other lines.
bool assignment(const std::string& code, std::string* field, size_t* rhs) {
  // field and rhs are written only when the answer is true, so a caller must not read them after
  // false. Blanks are allowed before mpc. and on both sides of the name.
  size_t p = code.find_first_not_of(" \t");
  if (p == std::string::npos || code.compare(p, 4, "mpc.") != 0) return false;
  p += 4;
  size_t e = p;
  while (e < code.size() && (std::isalnum(static_cast<unsigned char>(code[e])) || code[e] == '_')) ++e;
  // Something like "mpc. = 3" has no name to return.
  if (e == p) return false;
  size_t eq = code.find_first_not_of(" \t", e);
  // The name must be followed directly by the equals sign. "mpc.bus(3, 4) = 1" stops at the
  // bracket and is therefore no assignment here.
  if (eq == std::string::npos || code[eq] != '=') return false;
  *field = code.substr(p, e - p);
  *rhs = eq + 1;
  return true;
}

// ---- matrices -----------------------------------------------------------------------------------

struct Row {
  // The cells as text, converted only when a column is asked for. A cell that was quoted in the
  // file begins with an apostrophe.
  std::vector<std::string> cells;
  // 1-based line of the row's first cell, for error messages; a row continued over several lines
  // keeps the first.
  int line;
};

// A default Matrix has no rows, so looking up an absent optional section gives an empty loop.
struct Matrix {
  int line = 0;    // of the assignment
  size_t end = 0;  // index of the line that closes it
  std::vector<Row> rows;
};

// The rows of "[ ... ]" (or "{ ... }") starting at lines[first], column start. Rows end at ';' or a
// line end (unless the line continues with "..."); cells are separated by blanks or commas.
Matrix read_matrix(const std::vector<std::string>& lines, size_t first, size_t start, char open, char close,
                   const std::string& field) {
  // One pass over the characters: cell and row collect text across lines until a separator closes
  // them. The lines are cut at comments first, so a bracket in a comment cannot close the matrix.
  Matrix m;
  m.line = static_cast<int>(first) + 1;
  Row row{{}, 0};
  std::string cell;
  // An empty cell is ignored, so any run of blanks and commas separates only once: "1,  2" gives
  // two cells.
  auto end_cell = [&](int line) {
    if (cell.empty()) return;
    if (row.cells.empty()) row.line = line;
    row.cells.push_back(cell);
    cell.clear();
  };
  // A row without cells is dropped. The line end after "1 2;" or a blank line inside the matrix
  // therefore adds nothing.
  auto end_row = [&](int line) {
    end_cell(line);
    if (!row.cells.empty()) m.rows.push_back(row);
    row = Row{{}, 0};
  };
  bool opened = false;
  for (size_t i = first; i < lines.size(); ++i) {
    std::string code = code_of(lines[i]);
    int line = static_cast<int>(i) + 1;
    // Only the first line has the assignment in front of its matrix; later lines are read from
    // their start.
    size_t p = i == first ? start : 0;
    bool continued = false;
    for (; p < code.size(); ++p) {
      char c = code[p];
      // The opening bracket may stand on a later line, with nothing but blanks before it.
      if (!opened) {
        if (c == open) opened = true;
        else if (c != ' ' && c != '\t')
          throw Import_Error("line " + std::to_string(line) + ": mpc." + field + " must be a matrix in " +
                             std::string(1, open) + " " + std::string(1, close));
        continue;
      }
      // Quotes are handled ahead of the separators, so blanks, commas, semicolons and brackets
      // inside a name stay part of it. A name must close on its own line.
      if (c == '\'') {  // a quoted name: '' inside is one quote
        std::string name;
        size_t q = p + 1;
        for (;; ++q) {
          if (q >= code.size())
            throw Import_Error("line " + std::to_string(line) + ": a name in mpc." + field + " has no closing quote");
          if (code[q] == '\'') {
            if (q + 1 < code.size() && code[q + 1] == '\'') { name += '\''; ++q; continue; }
            break;
          }
          name += code[q];
        }
        // Whatever stood unseparated before the quote becomes its own cell. The apostrophe put in
        // front also keeps an empty name from being dropped, since the cell is then not empty.
        // 'A''B' is stored as 'A'B.
        end_cell(line);
        cell = "'" + name;  // marks a text cell
        end_cell(line);
        p = q;
        continue;
      }
      // Tested before the dot could be added to a cell. A single decimal point, as in 1.5, does
      // not match; whatever follows the three dots on the line is ignored.
      if (code.compare(p, 3, "...") == 0) { continued = true; break; }
      // The last row needs no semicolon. The caller resumes after line m.end, so text behind the
      // closing bracket on that line is not looked at.
      if (c == close) {
        end_row(line);
        m.end = i;
        return m;
      }
      if (c == ';') end_row(line);
      else if (c == ' ' || c == '\t' || c == ',') end_cell(line);
      else cell += c;
    }
    if (!opened) continue;
    // A continued line ends the cell but not the row: "1 2 ..." followed by "3 4;" gives one row
    // of four cells.
    if (continued) end_cell(line);
    else end_row(line);
  }
  // Reached only when the lines run out before the closing bracket; the message names the line of
  // the assignment.
  throw Import_Error("mpc." + field + " (line " + std::to_string(m.line) + ") has no closing " +
                     std::string(1, close) + ": the file is truncated");
}

// Column c (1-based) of a row as a finite number.
double number(const Row& r, size_t c, const char* table, const char* column) {
  // A row too short for the column is reported like an empty cell. The length test comes first, so
  // the cell is read only if it exists.
  double v = 0;
  if (c > r.cells.size() || !parse_number(r.cells[c - 1], &v))
    throw Import_Error("line " + std::to_string(r.line) + ", mpc." + table + " column " + std::to_string(c) + " (" +
                       column + "): \"" + printable(c > r.cells.size() ? "" : r.cells[c - 1]) + "\" " +
                       number_fault(c > r.cells.size() ? "" : r.cells[c - 1]));
  return v;
}

// A column that must hold an integer: a value of 12.0 passes, 12.5 is refused. The limit of 1e9
// either way keeps the final conversion within a 32-bit int. number() has already thrown for a
// missing cell, so the message can quote it.
int whole(const Row& r, size_t c, const char* table, const char* column) {
  double v = number(r, c, table, column);
  if (v != static_cast<double>(static_cast<long long>(v)) || v > 1e9 || v < -1e9)
    throw Import_Error("line " + std::to_string(r.line) + ", mpc." + table + " column " + std::to_string(c) + " (" +
                       column + "): \"" + printable(r.cells[c - 1]) + "\" is not a whole number");
  return static_cast<int>(v);
}

// This is a minimum only: further columns are neither refused nor read.
void require_columns(const Row& r, size_t n, const char* table) {
  if (r.cells.size() < n)
    throw Import_Error("line " + std::to_string(r.line) + ": mpc." + table + " row has " +
                       std::to_string(r.cells.size()) + (r.cells.size() == 1 ? " column" : " columns") +
                       ", at least " + std::to_string(n) + " needed");
}

}  // namespace

// ---- read_matpower ------------------------------------------------------------------------------

Case_File read_matpower(const std::string& text) {
  // Two passes. The first collects the matrices and the base from wherever they stand in the file,
  // the second interprets them. The sections may thus come in any order, although the bus shunts
  // need baseMVA and the generators need the buses. If a field is assigned twice, the later one
  // replaces the earlier.
  std::vector<std::string> lines = split_lines(text);
  std::map<std::string, Matrix> matrices;
  std::string version;
  bool have_base = false;
  Case_File f;
  f.format = "MATPOWER";
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string code = code_of(lines[i]);
    std::string field;
    size_t rhs;
    if (!assignment(code, &field, &rhs)) continue;
    std::string value = trimmed(code.substr(rhs));
    if (field == "bus" || field == "gen" || field == "branch" || field == "dcline") {
      matrices[field] = read_matrix(lines, i, rhs, '[', ']', field);
      // Continue behind the matrix: the loop's increment moves on to the line after the closing
      // one, so rows are not examined as statements.
      i = matrices[field].end;
    } else if (field == "bus_name") {
      matrices[field] = read_matrix(lines, i, rhs, '{', '}', field);
      i = matrices[field].end;
    } else if (field == "baseMVA") {
      // The base must be positive because the bus shunts are divided by it.
      if (!value.empty() && value.back() == ';') value.pop_back();
      if (!parse_number(value, &f.base_mva) || f.base_mva <= 0)
        throw Import_Error("line " + std::to_string(i + 1) + ": mpc.baseMVA \"" + printable(value) +
                           "\" is not a positive number");
      have_base = true;
    } else if (field == "version") {
      // The version may be quoted or bare: "'2';" loses the semicolon, then the quotes, and leaves
      // 2. A case without this field is not refused.
      if (!value.empty() && value.back() == ';') value.pop_back();
      version = trimmed(value);
      if (version.size() >= 2 && version.front() == '\'' && version.back() == '\'')
        version = version.substr(1, version.size() - 2);
      if (version != "2")
        throw Import_Error("line " + std::to_string(i + 1) + ": MATPOWER case version \"" + printable(version) +
                           "\"; only version 2 is read");
    }
  }
  // bus_name and dcline are optional; these three are not.
  for (const char* needed : {"bus", "gen", "branch"})
    if (!matrices.count(needed)) throw Import_Error(std::string("no mpc.") + needed + " matrix in the MATPOWER case");
  if (!have_base) throw Import_Error("no mpc.baseMVA in the MATPOWER case");

  // Bus numbers may have gaps and come in any order, so generators and DC lines find their bus
  // through this map.
  std::map<int, size_t> index;  // bus number -> position
  for (const Row& r : matrices["bus"].rows) {
    require_columns(r, 13, "bus");
    Case_Bus b;
    b.line = r.line;
    b.number = whole(r, 1, "bus", "BUS_I");
    if (b.number <= 0)
      throw Import_Error("line " + std::to_string(r.line) + ", mpc.bus column 1 (BUS_I): " +
                         std::to_string(b.number) + " is not a positive bus number");
    // Checked before the map is written, so the entry still points to the first bus with this
    // number and the message can give its line.
    if (index.count(b.number))
      throw Import_Error("line " + std::to_string(r.line) + ": bus " + std::to_string(b.number) +
                         " is listed twice (first on line " + std::to_string(f.buses[index[b.number]].line) + ")");
    int type = whole(r, 2, "bus", "BUS_TYPE");
    if (type < 1 || type > 4)
      throw Import_Error("line " + std::to_string(r.line) + ", mpc.bus column 2 (BUS_TYPE): " + std::to_string(type) +
                         " is not a bus type 1..4");
    b.type = type == 1 ? 0 : type;  // PQ is the CDF's load bus
    b.load_mw = number(r, 3, "bus", "PD");
    b.load_mvar = number(r, 4, "bus", "QD");
    // With a base of 100, a GS of 19 becomes 0.19.
    b.shunt_g = number(r, 5, "bus", "GS") / f.base_mva;  // MW at 1 p.u. -> p.u.
    b.shunt_b = number(r, 6, "bus", "BS") / f.base_mva;
    b.area = whole(r, 7, "bus", "BUS_AREA");
    b.voltage = number(r, 8, "bus", "VM");
    b.angle = number(r, 9, "bus", "VA");
    b.base_kv = number(r, 10, "bus", "BASE_KV");
    b.zone = whole(r, 11, "bus", "ZONE");
    b.max_limit = number(r, 12, "bus", "VMAX");
    b.min_limit = number(r, 13, "bus", "VMIN");
    // Must precede the push_back: the size before it is the position the bus is about to get.
    index[b.number] = f.buses.size();
    f.buses.push_back(b);
  }

  if (matrices.count("bus_name")) {
    const Matrix& names = matrices["bus_name"];
    // Names carry no bus number and belong to the buses by row order, so a differing count would
    // leave the pairing unknown.
    if (names.rows.size() != f.buses.size())
      throw Import_Error("line " + std::to_string(names.line) + ": mpc.bus_name has " +
                         std::to_string(names.rows.size()) + " names for " + std::to_string(f.buses.size()) + " buses");
    for (size_t i = 0; i < names.rows.size(); ++i) {
      const Row& r = names.rows[i];
      // The leading apostrophe set by read_matrix tells a quoted name from a bare word; it is cut
      // off before the name is stored.
      if (r.cells.size() != 1 || r.cells[0].empty() || r.cells[0][0] != '\'')
        throw Import_Error("line " + std::to_string(r.line) + ": mpc.bus_name entries must be one quoted name each");
      f.buses[i].name = trimmed(r.cells[0].substr(1));
    }
  }

  for (const Row& r : matrices["gen"].rows) {
    require_columns(r, 10, "gen");
    int at = whole(r, 1, "gen", "GEN_BUS");
    if (!index.count(at))
      throw Import_Error("line " + std::to_string(r.line) + ": generator at bus " + std::to_string(at) +
                         ", which is not in mpc.bus");
    // Read before the status is judged, so a malformed number is reported even for a generator
    // that is out of service.
    double pg = number(r, 2, "gen", "PG");
    double qg = number(r, 3, "gen", "QG");
    double status = number(r, 8, "gen", "GEN_STATUS");
    // A generator out of service is counted but adds nothing to its bus.
    if (status <= 0) {
      ++f.generators_out;
      continue;
    }
    // Several generators at one bus add up their output: 50 and 30 MW give 80. The voltage
    // setpoint is not combined; the last one in service in file order stays.
    Case_Bus& b = f.buses[index[at]];
    b.gen_mw += pg;
    b.gen_mvar += qg;
    b.desired_volts = number(r, 6, "gen", "VG");
    ++b.generators;
    ++f.generators;
  }

  for (const Row& r : matrices["branch"].rows) {
    require_columns(r, 13, "branch");
    Case_Branch k;
    k.line = r.line;
    k.from = whole(r, 1, "branch", "F_BUS");
    k.to = whole(r, 2, "branch", "T_BUS");
    k.r = number(r, 3, "branch", "BR_R");
    k.x = number(r, 4, "branch", "BR_X");
    k.line_b = number(r, 5, "branch", "BR_B");
    k.rating1 = number(r, 6, "branch", "RATE_A");
    k.rating2 = number(r, 7, "branch", "RATE_B");
    k.rating3 = number(r, 8, "branch", "RATE_C");
    k.ratio = number(r, 9, "branch", "TAP");
    // A ratio of 0 is kept as 0 in the record, not turned into 1 here.
    if (k.ratio < 0)
      throw Import_Error("line " + std::to_string(r.line) + ", mpc.branch column 9 (TAP): \"" + printable(r.cells[8]) +
                         "\" is a negative tap ratio; a ratio is positive (0 means 1)");
    k.shift_deg = number(r, 10, "branch", "SHIFT");
    // Unlike generators and DC lines, a branch out of service stays in the list, marked by this
    // flag.
    k.in_service = number(r, 11, "branch", "BR_STATUS") > 0;
    // The same for each branch, so parallel ones are not yet told apart by it.
    k.circuit = 1;
    f.branches.push_back(k);
  }
  // DC lines, as MATPOWER's power flow takes them: PF leaves the from bus, and the to bus receives
  // PF less the loss LOSS0 + LOSS1 * PF (the file's PT column is worked out from these).
  for (const Row& r : matrices["dcline"].rows) {
    require_columns(r, 17, "dcline");
    Case_Dc_Line d;
    d.line = r.line;
    d.from = whole(r, 1, "dcline", "F_BUS");
    d.to = whole(r, 2, "dcline", "T_BUS");
    // Both ends are checked before the status, so a DC line out of service must also name known
    // buses.
    for (int end : {d.from, d.to})
      if (!index.count(end))
        throw Import_Error("line " + std::to_string(r.line) + ": DC line " + std::to_string(d.from) + "-" +
                           std::to_string(d.to) + " ends at bus " + std::to_string(end) + ", which is not in mpc.bus");
    if (number(r, 3, "dcline", "BR_STATUS") <= 0) {
      ++f.dc_lines_out;
      continue;
    }
    const double pf = number(r, 4, "dcline", "PF");
    d.mw_out = pf;
    // PF 100 with LOSS0 1 and LOSS1 0.02 loses 1 + 2 = 3, so 97 MW arrive.
    d.mw_in = pf - (number(r, 16, "dcline", "LOSS0") + number(r, 17, "dcline", "LOSS1") * pf);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with infinity and values too large for a float.
    if (!(std::fabs(d.mw_in) <= FLT_MAX))
      throw Import_Error("line " + std::to_string(r.line) + ", mpc.dcline: PF less its loss LOSS0 + LOSS1 * PF is " +
                         "beyond what the tables hold (3.4e38)");
    f.dc_lines.push_back(d);
  }
  return f;
}

// ---- read_case ----------------------------------------------------------------------------------

Case_File read_case(const std::string& text, int raw_version) {
  // The format is told from the content, and the first match wins. An mpc.bus assignment outside a
  // comment is looked for first, then the CDF card, then RAW.
  for (const std::string& line : split_lines(text)) {
    std::string field;
    size_t rhs;
    if (assignment(code_of(line), &field, &rhs) && field == "bus") return read_matpower(text);
  }
  if (text.find("BUS DATA FOLLOWS") != std::string::npos) return read_cdf(text);
  // A raw_version other than 0 makes the text be read as RAW even where it does not look like it,
  // but only after the other two formats are ruled out.
  if (looks_like_raw(text) || raw_version != 0) return read_raw(text, raw_version);
  throw Import_Error("neither an IEEE Common Data Format file (no \"BUS DATA FOLLOWS\" card), a MATPOWER case "
                     "(no \"mpc.bus = [\") nor a PSS/E RAW file (no case identification record \"IC, SBASE, REV\")");
}
