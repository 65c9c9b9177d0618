// IEEE Common Data Format: the title card, the bus cards and the branch cards, by their fixed columns.
//
// Sections: fields of a card | bus card | branch card | read_cdf.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "import/case_file.h"
#include "import/text_lines.h"

namespace {

// ---- fields of a card ---------------------------------------------------------------------------

// One card of the file: reads the columns first..last (1-based, inclusive) of a documented field.
struct Card {
  const std::string& text;
  int line;          // 1-based line number in the file
  const char* kind;  // "bus card", "branch card"

  std::string where(int first, int last, const char* field) const {
    char at[96];
    std::snprintf(at, sizeof at, "line %d, %s, columns %d-%d%s%s%s", line, kind, first, last, field ? " (" : "",
                  field ? field : "", field ? ")" : "");
    return at;
  }
  std::string raw(int first, int last) const {
    if (static_cast<int>(text.size()) < first) return "";
    return text.substr(first - 1, last - first + 1);
  }
  // A blank field is 0, as the format's writers leave it.
  double real(int first, int last, const char* field) const {
    std::string s = trimmed(raw(first, last));
    double v = 0;
    if (!s.empty() && !parse_number(s, &v))
      throw Import_Error(where(first, last, field) + ": \"" + printable(s) + "\" " + number_fault(s));
    return v;
  }
  int integer(int first, int last, const char* field) const {
    double v = real(first, last, field);
    if (v != std::floor(v) || std::fabs(v) > 1e9)
      throw Import_Error(where(first, last, field) + ": \"" + printable(trimmed(raw(first, last))) +
                         "\" is not a whole number");
    return static_cast<int>(v);
  }
  // Fields the DC model does not use are read leniently, since writers often shift them by a
  // column: the first number in the columns, else 0. A number beyond what the tables hold is
  // still refused: it would be stored as another.
  double loose(int first, int last) const {
    std::string s = trimmed(raw(first, last));
    s = s.substr(0, s.find_first_of(" \t"));
    double v = 0;
    if (parse_number(s, &v)) return v;
    if (number_fault(s) != "is not a number")
      throw Import_Error(where(first, last, nullptr) + ": \"" + printable(s) + "\" " + number_fault(s));
    return 0;
  }
  int loose_int(int first, int last) const {
    double v = loose(first, last);
    return std::fabs(v) < 1e9 ? static_cast<int>(v) : 0;
  }
  // A card that stops before its last needed column was cut short.
  void require_length(int last_column) const {
    if (static_cast<int>(text.size()) < last_column) {
      char what[160];
      std::snprintf(what, sizeof what, "line %d: %s is truncated: %zu column%s, at least %d needed", line, kind,
                    text.size(), text.size() == 1 ? "" : "s", last_column);
      throw Import_Error(what);
    }
  }
};

// A section ends with a card starting -999 (some writers: -9, -99, or text after it).
bool ends_section(const std::string& line) { return trimmed(line).rfind("-9", 0) == 0; }

bool blank(const std::string& line) { return trimmed(line).empty(); }

// ---- bus card -----------------------------------------------------------------------------------

Case_Bus read_bus(const Card& c) {
  c.require_length(114);  // through the shunt conductance, the last field the DC model needs
  Case_Bus b;
  b.line = c.line;
  b.number = c.integer(1, 4, "bus number");
  if (b.number <= 0) throw Import_Error(c.where(1, 4, "bus number") + ": must be positive");
  b.name = trimmed(c.raw(6, 17));
  b.area = c.loose_int(19, 20);
  b.zone = c.loose_int(21, 23);
  b.type = c.integer(25, 26, "type");
  if (b.type < 0 || b.type > 3)
    throw Import_Error(c.where(25, 26, "type") + ": " + std::to_string(b.type) + " is not a bus type 0..3");
  b.voltage = c.loose(28, 33);
  b.angle = c.loose(34, 40);
  b.load_mw = c.real(41, 49, "load MW");
  b.load_mvar = c.loose(50, 58);
  b.gen_mw = c.real(59, 67, "generation MW");
  b.gen_mvar = c.loose(68, 75);
  b.base_kv = c.loose(77, 83);
  b.desired_volts = c.loose(85, 90);
  b.max_limit = c.loose(91, 98);
  b.min_limit = c.loose(99, 106);
  b.shunt_g = c.real(107, 114, "shunt conductance G");
  b.shunt_b = c.loose(115, 122);
  b.remote_bus = c.loose_int(124, 127);
  // A generator bus, or one the file gives generation.
  b.generators = b.type >= 2 || b.gen_mw != 0 ? 1 : 0;
  return b;
}

// ---- branch card --------------------------------------------------------------------------------

Case_Branch read_branch(const Card& c) {
  c.require_length(82);  // through the turns ratio
  Case_Branch k;
  k.line = c.line;
  k.from = c.integer(1, 4, "tap bus number");
  k.to = c.integer(6, 9, "Z bus number");
  k.area = c.loose_int(11, 12);
  k.zone = c.loose_int(13, 15);
  k.circuit = c.loose_int(17, 17);
  k.type = c.integer(19, 19, "type");
  k.r = c.loose(20, 29);
  k.x = c.real(30, 40, "reactance X");
  k.line_b = c.loose(41, 50);
  k.rating1 = c.real(51, 55, "rating 1");
  k.rating2 = c.loose(57, 61);
  k.rating3 = c.loose(63, 67);
  k.control_bus = c.loose_int(69, 72);
  k.side = c.loose_int(74, 74);
  k.ratio = c.real(77, 82, "turns ratio");
  if (k.ratio < 0)
    throw Import_Error(c.where(77, 82, "turns ratio") + ": \"" + printable(trimmed(c.raw(77, 82))) +
                       "\" is a negative tap ratio; a ratio is positive (0 means 1)");
  k.shift_deg = c.loose(84, 90);
  k.min_tap = c.loose(91, 97);
  k.max_tap = c.loose(98, 104);
  k.step_size = c.loose(106, 111);
  k.min_limit = c.loose(113, 119);
  k.max_limit = c.loose(120, 126);
  return k;
}

}  // namespace

// ---- read_cdf -----------------------------------------------------------------------------------

Case_File read_cdf(const std::string& text) {
  std::vector<std::string> lines = split_lines(text);
  Case_File f;
  f.format = "IEEE CDF";

  size_t bus_header = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find("BUS DATA FOLLOWS") != std::string::npos) {
      bus_header = i;
      break;
    }
  if (bus_header == lines.size()) throw Import_Error("no \"BUS DATA FOLLOWS\" card: not an IEEE CDF file");

  // The title card is the last non-blank line before the bus data (some files carry a line before it).
  size_t title = bus_header;
  while (title > 0 && blank(lines[title - 1])) --title;
  if (title == 0) throw Import_Error("no title card before \"BUS DATA FOLLOWS\" (line " +
                                     std::to_string(bus_header + 1) + ")");
  --title;
  Card title_card{lines[title], static_cast<int>(title) + 1, "title card"};
  double base = 0;
  if (!parse_number(title_card.raw(32, 37), &base) || base <= 0)
    throw Import_Error(title_card.where(32, 37, "MVA base") + ": \"" + printable(trimmed(title_card.raw(32, 37))) +
                       "\" is not a positive number");
  f.base_mva = base;

  size_t i = bus_header + 1;
  for (;; ++i) {
    if (i >= lines.size()) throw Import_Error("the bus data (from line " + std::to_string(bus_header + 1) +
                                              ") does not end with -999: the file is truncated");
    if (ends_section(lines[i])) break;
    if (blank(lines[i])) continue;
    f.buses.push_back(read_bus(Card{lines[i], static_cast<int>(i) + 1, "bus card"}));
  }

  size_t branch_header = lines.size();
  for (size_t j = i + 1; j < lines.size(); ++j)
    if (lines[j].find("BRANCH DATA FOLLOWS") != std::string::npos) {
      branch_header = j;
      break;
    }
  if (branch_header == lines.size())
    throw Import_Error("no \"BRANCH DATA FOLLOWS\" card after the bus data (line " + std::to_string(i + 1) +
                       "): the file is truncated");
  for (i = branch_header + 1;; ++i) {
    if (i >= lines.size()) throw Import_Error("the branch data (from line " + std::to_string(branch_header + 1) +
                                              ") does not end with -999: the file is truncated");
    if (ends_section(lines[i])) break;
    if (blank(lines[i])) continue;
    f.branches.push_back(read_branch(Card{lines[i], static_cast<int>(i) + 1, "branch card"}));
  }
  for (const Case_Bus& b : f.buses) f.generators += b.generators;
  return f;
}
