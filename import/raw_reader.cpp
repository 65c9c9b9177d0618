// PSS/E RAW files, versions 29 to 35: the case identification, buses, loads, fixed shunts,
// generators, branches, two- and three-winding transformers and two-terminal DC lines; every other
// section skipped whole.
//
// Sections: fields of a record | sections of a version | records | transformers | two-terminal
// DC lines | read_raw.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "import/case_file.h"
#include "import/raw_version.h"
#include "import/text_lines.h"

namespace {

// ---- fields of a record -------------------------------------------------------------------------

struct Field {
  std::string text;
  bool quoted = false;
};

// Items separated by commas or blanks; two commas in a row leave an empty item (its default);
// 'quoted' or "quoted" names may hold blanks, commas and slashes; a / outside quotes starts a comment.
std::vector<Field> fields_of(const std::string& line, int number) {
  std::vector<Field> fields;
  size_t i = 0, n = line.size();
  auto blank = [&](size_t p) { return line[p] == ' ' || line[p] == '\t'; };
  while (true) {
    while (i < n && blank(i)) ++i;
    if (i >= n || line[i] == '/') break;
    if (line[i] == ',') {  // an item left empty
      fields.push_back({});
      ++i;
      continue;
    }
    Field f;
    if (line[i] == '\'' || line[i] == '"') {
      char quote = line[i];
      size_t end = line.find(quote, i + 1);
      if (end == std::string::npos)
        throw Import_Error("line " + std::to_string(number) + ": a quoted name (column " + std::to_string(i + 1) +
                           ") is not closed");
      f.text = line.substr(i + 1, end - i - 1);
      f.quoted = true;
      i = end + 1;
    } else {
      size_t start = i;
      while (i < n && !blank(i) && line[i] != ',' && line[i] != '/') ++i;
      f.text = line.substr(start, i - start);
    }
    fields.push_back(f);
    while (i < n && blank(i)) ++i;
    if (i < n && line[i] == ',') ++i;  // the separator after an item
  }
  return fields;
}

// One record (a line) of a section, read field by field; fields are counted from 1 as the
// format's documentation lists them.
struct Record {
  std::vector<Field> fields;
  int line = 0;
  const char* kind = "";  // "bus record", "transformer record, line 2", ...

  std::string where(size_t f, const char* name) const {
    return "line " + std::to_string(line) + ", " + kind + " field " + std::to_string(f) + " (" + name + ")";
  }
  void require(size_t count) const {
    if (fields.size() < count)
      throw Import_Error("line " + std::to_string(line) + ": " + kind + " has " + std::to_string(fields.size()) +
                         (fields.size() == 1 ? " field" : " fields") + ", at least " + std::to_string(count) +
                         " needed");
  }
  bool given(size_t f) const { return f <= fields.size() && !trimmed(fields[f - 1].text).empty(); }
  // A number; an item left out or empty takes the format's default.
  double number(size_t f, const char* name, double fallback = 0) const {
    if (!given(f)) return fallback;
    double v = 0;
    const std::string& t = fields[f - 1].text;
    if (!parse_number(t, &v)) throw Import_Error(where(f, name) + ": \"" + printable(t) + "\" " + number_fault(t));
    return v;
  }
  int whole(size_t f, const char* name, int fallback = 0) const {
    double v = number(f, name, fallback);
    if (v != std::floor(v) || std::fabs(v) > 1e9)
      throw Import_Error(where(f, name) + ": \"" + printable(fields[f - 1].text) + "\" is not a whole number");
    return static_cast<int>(v);
  }
  int bus_number(size_t f, const char* name) const {
    int v = whole(f, name);
    if (v == 0) throw Import_Error(where(f, name) + ": a bus number is needed");
    return v;
  }
  std::string text(size_t f) const { return f <= fields.size() ? trimmed(fields[f - 1].text) : ""; }
};

// ---- sections of a version ----------------------------------------------------------------------

enum Section {
  system_wide, bus, load, fixed_shunt, generator, branch, switching_device, transformer, area, two_terminal_dc,
  vsc_dc, impedance_correction, multi_terminal_dc, multi_section_line, zone, inter_area_transfer, owner, facts,
  switched_shunt, gne, induction_machine, substation, other
};

struct Section_Info {
  const char* one;   // a record, for counts
  const char* many;
  int lines;         // lines per record, for counts of skipped sections (0: counted in lines)
  bool carries_power;  // equipment a DC flow of the file leaves out (rather than data it does not need)
};

Section_Info info(Section s) {
  switch (s) {
    case system_wide: return {"line of system-wide data", "lines of system-wide data", 1, false};
    case bus: return {"bus", "buses", 1, false};
    case load: return {"load", "loads", 1, false};
    case fixed_shunt: return {"fixed shunt", "fixed shunts", 1, false};
    case generator: return {"generator", "generators", 1, false};
    case branch: return {"branch", "branches", 1, false};
    case switching_device: return {"switching device", "switching devices", 1, true};
    case transformer: return {"transformer", "transformers", 4, false};
    case area: return {"area", "areas", 1, false};
    case two_terminal_dc: return {"two-terminal DC line", "two-terminal DC lines", 3, true};
    case vsc_dc: return {"VSC DC line", "VSC DC lines", 3, true};
    case impedance_correction: return {"line of impedance correction tables", "lines of impedance correction tables", 0, false};
    case multi_terminal_dc: return {"multi-terminal DC line", "multi-terminal DC lines", 1, true};
    case multi_section_line: return {"multi-section line grouping", "multi-section line groupings", 1, false};
    case zone: return {"zone", "zones", 1, false};
    case inter_area_transfer: return {"inter-area transfer", "inter-area transfers", 1, false};
    case owner: return {"owner", "owners", 1, false};
    case facts: return {"FACTS device", "FACTS devices", 1, true};
    case switched_shunt: return {"switched shunt", "switched shunts", 1, false};
    case gne: return {"line of GNE device data", "lines of GNE device data", 0, true};
    case induction_machine: return {"induction machine", "induction machines", 1, true};
    case substation: return {"line of substation data", "lines of substation data", 0, false};
    case other: break;
  }
  return {"line of other data", "lines of other data", 0, false};
}

const char* section_name(Section s) {
  switch (s) {
    case system_wide: return "system-wide data";
    case bus: return "bus data";
    case load: return "load data";
    case fixed_shunt: return "fixed shunt data";
    case generator: return "generator data";
    case branch: return "branch data";
    case switching_device: return "switching device data";
    case transformer: return "transformer data";
    default: return "data";
  }
}

// The sections in the order each version writes them.
std::vector<Section> sections_of(int version) {
  if (version <= 30)  // shunts in the bus record; switched shunts before the impedance tables
    return {bus, load, generator, branch, transformer, area, two_terminal_dc, vsc_dc, switched_shunt,
            impedance_correction, multi_terminal_dc, multi_section_line, zone, inter_area_transfer, owner, facts};
  if (version <= 33)
    return {bus, load, fixed_shunt, generator, branch, transformer, area, two_terminal_dc, vsc_dc,
            impedance_correction, multi_terminal_dc, multi_section_line, zone, inter_area_transfer, owner, facts,
            switched_shunt, gne, induction_machine};
  std::vector<Section> s = {system_wide, bus, load, fixed_shunt, generator, branch, switching_device, transformer,
                            area, two_terminal_dc, vsc_dc, impedance_correction, multi_terminal_dc,
                            multi_section_line, zone, inter_area_transfer, owner, facts, switched_shunt, gne,
                            induction_machine};
  if (version >= 35) s.push_back(substation);
  return s;
}

// ---- records ------------------------------------------------------------------------------------

// The lines of the file as records: "@!" header lines and lines holding only a comment are passed over.
//
// A section ends with a record whose first item is 0 ("0 / END OF BUS DATA, BEGIN LOAD DATA", or a
// bare "0"); the data end with "Q". Only the first line of a record can be such a marker: the
// later lines of a transformer or DC line record often start with a 0 that is data (R = 0 on a
// lossless transformer's second line, a winding ratio written as 0), so there only a line that
// is a lone 0 (or Q) ends the section, cutting the record short.
class Reader {
 public:
  explicit Reader(const std::string& text) : lines_(split_lines(text)) {}

  // The next record of a section; false at the end of the data (a Q record, or the end of the
  // file). A 0 record ends the section: *end is set.
  bool next(Record* r, bool* end) { return read(r, end, false); }
  // The next line of a record that spans several.
  bool next_line(Record* r, bool* end) { return read(r, end, true); }
  // The raw next line (titles of the case identification), or nullptr at the end of the file.
  const std::string* raw_line() { return at_ < lines_.size() ? &lines_[at_++] : nullptr; }
  bool done() const { return done_; }            // a Q record was read
  int line() const { return static_cast<int>(at_); }
  // The text of line n (from 1) as it stands in the file; empty beyond its end.
  std::string text_of(int n) const { return n >= 1 && static_cast<size_t>(n) <= lines_.size() ? lines_[n - 1] : ""; }

 private:
  bool read(Record* r, bool* end, bool continuation) {
    *end = false;
    while (at_ < lines_.size()) {
      const std::string& line = lines_[at_++];
      if (line.compare(0, 2, "@!") == 0) continue;
      std::vector<Field> f = fields_of(line, static_cast<int>(at_));
      if (f.empty()) continue;
      if (!f[0].quoted && trimmed(f[0].text) == "Q") {
        done_ = true;
        return false;
      }
      r->fields = std::move(f);
      r->line = static_cast<int>(at_);
      *end = !r->fields[0].quoted && trimmed(r->fields[0].text) == "0" && (!continuation || r->fields.size() == 1);
      return true;
    }
    return false;
  }

  std::vector<std::string> lines_;
  size_t at_ = 0;
  bool done_ = false;
};

// What the reader builds up section by section.
struct Raw_Case {
  Case_File file;
  int version = 0;
  std::map<int, size_t> bus_at;  // file number -> position in file.buses

  Case_Bus& bus_of(const Record& r, size_t f, const char* what) {
    int n = r.bus_number(f, "I");
    auto it = bus_at.find(n);
    if (it == bus_at.end())
      throw Import_Error("line " + std::to_string(r.line) + ": " + what + " at bus " + std::to_string(n) +
                         ", which is not in the bus data");
    return file.buses[it->second];
  }
};

void read_bus(Raw_Case& c, const Record& r) {
  r.require(4);
  Case_Bus b;
  b.line = r.line;
  b.number = r.whole(1, "I");
  if (b.number <= 0) throw Import_Error(r.where(1, "I") + ": " + std::to_string(b.number) + " is not a positive bus number");
  b.name = r.text(2);
  b.base_kv = r.number(3, "BASKV");
  int type = r.whole(4, "IDE", 1);
  if (type < 1 || type > 4)
    throw Import_Error(r.where(4, "IDE") + ": " + std::to_string(type) + " is not a bus type 1..4");
  b.type = type == 1 ? 0 : type;  // 1 is a load bus
  size_t f = 5;
  if (c.version <= 30) {  // the shunt sits in the bus record: MW and Mvar at 1 p.u.
    b.shunt_g = r.number(5, "GL") / c.file.base_mva;
    b.shunt_b = r.number(6, "BL") / c.file.base_mva;
    f = 7;
  }
  b.area = r.whole(f, "AREA", 1);
  b.zone = r.whole(f + 1, "ZONE", 1);
  // Voltage magnitude and angle come after the owner from version 31 on.
  size_t vm = c.version <= 30 ? 9 : 8;
  b.voltage = r.number(vm, "VM", 1);
  b.angle = r.number(vm + 1, "VA");
  auto seen = c.bus_at.find(b.number);
  if (seen != c.bus_at.end())
    throw Import_Error("line " + std::to_string(r.line) + ": bus " + std::to_string(b.number) +
                       " is listed twice (first on line " + std::to_string(c.file.buses[seen->second].line) + ")");
  c.bus_at[b.number] = c.file.buses.size();
  c.file.buses.push_back(b);
}

// Constant power, with the constant-current and constant-admittance parts at 1 p.u.
void read_load(Raw_Case& c, const Record& r) {
  r.require(7);
  Case_Bus& b = c.bus_of(r, 1, "load");
  if (r.whole(3, "STATUS", 1) == 0) {
    ++c.file.loads_out;
    return;
  }
  b.load_mw += r.number(6, "PL") + r.number(8, "IP") + r.number(10, "YP");
  b.load_mvar += r.number(7, "QL") + r.number(9, "IQ") + r.number(11, "YQ");
}

void read_fixed_shunt(Raw_Case& c, const Record& r) {
  r.require(4);
  Case_Bus& b = c.bus_of(r, 1, "fixed shunt");
  if (r.whole(3, "STATUS", 1) == 0) return;
  b.shunt_g += r.number(4, "GL") / c.file.base_mva;
  b.shunt_b += r.number(5, "BL") / c.file.base_mva;
}

void read_generator(Raw_Case& c, const Record& r) {
  r.require(3);
  Case_Bus& b = c.bus_of(r, 1, "generator");
  size_t stat = c.version >= 35 ? 16 : 15;  // version 35 adds NREG before MBASE
  if (r.whole(stat, "STAT", 1) <= 0) {
    ++c.file.generators_out;
    return;
  }
  b.gen_mw += r.number(3, "PG");
  b.gen_mvar += r.number(4, "QG");
  b.desired_volts = r.number(7, "VS", 1);
  ++b.generators;
  ++c.file.generators;
}

void read_branch(Raw_Case& c, const Record& r) {
  r.require(5);
  Case_Branch k;
  k.line = r.line;
  k.from = r.bus_number(1, "I");
  k.to = std::abs(r.bus_number(2, "J"));  // a negative J marks the metered end
  k.id = r.text(3);
  k.r = r.number(4, "R");
  k.x = r.number(5, "X");
  k.line_b = r.number(6, "B");
  bool named = c.version >= 34;  // a NAME after B, twelve ratings
  k.rating1 = r.number(named ? 8 : 7, "RATEA");
  k.rating2 = r.number(named ? 9 : 8, "RATEB");
  k.rating3 = r.number(named ? 10 : 9, "RATEC");
  k.in_service = r.whole(named ? 24 : 14, "ST", 1) > 0;
  k.circuit = 1;
  c.file.branches.push_back(k);
}

// ---- transformers ---------------------------------------------------------------------------------

struct Winding {
  int bus = 0;
  double ratio = 1;  // off-nominal, p.u. of the bus's base voltage
  double angle = 0;  // degrees
  double rating = 0;
};

// The winding's off-nominal ratio by the winding data code: 1 p.u. of the bus base voltage, 2 kV,
// 3 p.u. of the winding's nominal voltage (0 meaning the bus's). A ratio written as 0 is nominal,
// as its default: converters from MATPOWER, whose tap ratio 0 means 1, write such files.
double winding_ratio(Raw_Case& c, const Record& r, int code, int bus_number) {
  double windv = r.number(1, "WINDV", code == 2 ? 0 : 1);
  if (windv == 0 && code != 2 && r.given(1)) {
    windv = 1;
    ++c.file.zero_ratios;
  }
  double nomv = r.number(2, "NOMV");
  double base = c.file.buses[c.bus_at[bus_number]].base_kv;
  if (code == 1 || (code == 3 && nomv == 0)) return windv;
  if (code == 2 && windv == 0) return 1;  // left out: the bus's base voltage
  if (base <= 0)
    throw Import_Error(r.where(1, "WINDV") + ": the winding is given in kV but bus " + std::to_string(bus_number) +
                       " has no base kV");
  return code == 2 ? windv / base : windv * nomv / base;
}

// Series reactance on the system base by the impedance code: 1 system base, 2 the winding MVA
// base, 3 load loss (W) and |Z| on the winding MVA base.
double system_reactance(const Raw_Case& c, double r, double x, double winding_mva, int code) {
  if (code == 1) return x;
  double s = winding_mva > 0 ? winding_mva : c.file.base_mva;
  if (code == 3) {
    double rpu = r / 1e6 / s;  // watts of load loss at rated current
    x = std::sqrt(std::max(0.0, x * x - rpu * rpu)) * (x < 0 ? -1 : 1);
  }
  return x * c.file.base_mva / s;
}

// A winding base that is the transformer's own MVA: the impedance is given on it (CZ 2 or 3), or the
// file gives one other than the system base, which is what a base left out defaults to. 0 otherwise.
double own_mva(const Raw_Case& c, double sbase, int cz) {
  if (!(sbase > 0) || !std::isfinite(sbase)) return 0;
  return cz != 1 || sbase != c.file.base_mva ? sbase : 0;
}

// A transformer record: 4 lines for two windings, 5 for three (through a star bus).
void read_transformer(Raw_Case& c, Record& first, Reader& in) {
  first.kind = "transformer record";
  first.require(4);
  int i = first.bus_number(1, "I"), j = std::abs(first.bus_number(2, "J")), k = std::abs(first.whole(3, "K"));
  for (int b : {i, j, k})
    if (b != 0 && !c.bus_at.count(b))
      throw Import_Error("line " + std::to_string(first.line) + ": transformer " + std::to_string(i) + "-" +
                         std::to_string(j) + (k ? "-" + std::to_string(k) : std::string()) + " ends at bus " +
                         std::to_string(b) + ", which is not in the bus data");
  std::string id = first.text(4);
  int cw = first.whole(5, "CW", 1), cz = first.whole(6, "CZ", 1);
  if (cw < 1 || cw > 3) throw Import_Error(first.where(5, "CW") + ": " + std::to_string(cw) + " is not a code 1..3");
  if (cz < 1 || cz > 3) throw Import_Error(first.where(6, "CZ") + ": " + std::to_string(cz) + " is not a code 1..3");
  std::string name = first.text(11);
  int stat = first.whole(12, "STAT", 1);

  int windings = k == 0 ? 2 : 3;
  static const char* const kinds[] = {"transformer record, line 2", "transformer record, line 3",
                                      "transformer record, line 4", "transformer record, line 5"};
  Record line[4];
  for (int l = 0; l < windings + 1; ++l) {
    bool end = false;
    if (!in.next_line(&line[l], &end) || end)
      throw Import_Error("line " + std::to_string(first.line) + ": the transformer record is cut short after " +
                         std::to_string(l + 1) + (l == 0 ? " line" : " lines") + " of " +
                         std::to_string(windings + 2));
    line[l].kind = kinds[l];
  }
  const Record& z = line[0];
  z.require(windings == 2 ? 2 : 8);
  Winding w[3];
  int buses[3] = {i, j, k};
  for (int n = 0; n < windings; ++n) {
    const Record& r = line[n + 1];
    r.require(1);
    w[n].bus = buses[n];
    w[n].ratio = winding_ratio(c, r, cw, buses[n]);
    if (w[n].ratio <= 0)
      throw Import_Error(r.where(1, "WINDV") + ": \"" + printable(r.text(1)) +
                         "\" gives a tap ratio that is not positive");
    if (windings == 3 || n == 0) {
      w[n].angle = r.number(3, "ANG");
      w[n].rating = r.number(4, "RATA");
    }
  }

  if (windings == 2) {
    Case_Branch b;
    b.line = first.line;
    b.from = i;
    b.to = j;
    b.id = id;
    b.type = 1;
    b.circuit = 1;
    b.in_service = stat != 0;
    double x = system_reactance(c, z.number(1, "R1-2"), z.number(2, "X1-2"), z.number(3, "SBASE1-2"), cz);
    // Winding 2's ratio moves through the impedance to the from side: the DC reactance is
    // x * t1 * t2, stored as x * t2^2 with the ratio t1 / t2.
    b.x = x * w[1].ratio * w[1].ratio;
    b.ratio = w[0].ratio / w[1].ratio;
    b.shift_deg = w[0].angle;
    b.rating1 = w[0].rating;
    b.rated_mva = own_mva(c, z.number(3, "SBASE1-2"), cz);
    c.file.branches.push_back(b);
    return;
  }

  // Three windings: the star equivalent of the three winding-to-winding reactances.
  double x12 = system_reactance(c, z.number(1, "R1-2"), z.number(2, "X1-2"), z.number(3, "SBASE1-2"), cz);
  double x23 = system_reactance(c, z.number(4, "R2-3"), z.number(5, "X2-3"), z.number(6, "SBASE2-3"), cz);
  double x31 = system_reactance(c, z.number(7, "R3-1"), z.number(8, "X3-1"), z.number(9, "SBASE3-1"), cz);
  double star_x[3] = {(x12 + x31 - x23) / 2, (x12 + x23 - x31) / 2, (x23 + x31 - x12) / 2};
  // A winding carries at most the larger of the two bases it shares (1-2 and 3-1 for winding 1).
  const double s12 = own_mva(c, z.number(3, "SBASE1-2"), cz), s23 = own_mva(c, z.number(6, "SBASE2-3"), cz),
               s31 = own_mva(c, z.number(9, "SBASE3-1"), cz);
  const double winding_mva[3] = {std::max(s12, s31), std::max(s12, s23), std::max(s23, s31)};
  // Status: 0 all out, 1 all in, 2 winding 2 out, 3 winding 3 out, 4 winding 1 out.
  bool out[3] = {stat == 0 || stat == 4, stat == 0 || stat == 2, stat == 0 || stat == 3};

  Case_Bus star;
  star.line = first.line;
  star.number = 0;  // numbered once every bus is known
  star.name = name.empty() ? "star " + std::to_string(i) + "-" + std::to_string(j) + "-" + std::to_string(k) : name;
  star.base_kv = c.file.buses[c.bus_at[i]].base_kv;
  star.area = c.file.buses[c.bus_at[i]].area;
  star.zone = c.file.buses[c.bus_at[i]].zone;
  star.type = 0;
  star.voltage = 1;
  star.remote_bus = -static_cast<int>(c.file.branches.size());  // where its branches start, until numbered
  c.file.buses.push_back(star);
  ++c.file.star_buses;
  for (int n = 0; n < 3; ++n) {
    Case_Branch b;
    b.line = first.line;
    b.from = w[n].bus;
    b.to = 0;  // the star bus, once numbered
    b.id = id;
    b.type = 1;
    b.circuit = 1;
    b.in_service = !out[n];
    b.x = star_x[n];
    b.ratio = w[n].ratio;
    b.shift_deg = w[n].angle;
    b.rating1 = w[n].rating;
    b.rated_mva = winding_mva[n];
    c.file.branches.push_back(b);
  }
}

// ---- two-terminal DC lines -----------------------------------------------------------------------

// A record of three lines: the line (a number up to version 30, a name after), its control mode
// MDC, RDC, the set value SETVL and the scheduled voltage VSCHD (kV); then the rectifier (IPR)
// and the inverter (IPI) with their converter data. The DC flow takes it as lossless: in power
// mode (MDC 1) |SETVL| MW from the rectifier to the inverter, in current mode (MDC 2) |SETVL| A
// at VSCHD kV; blocked (MDC 0) it carries nothing.
void read_two_terminal_dc(Raw_Case& c, Record& first, Reader& in) {
  first.kind = "two-terminal DC line record";
  first.require(4);
  Record line[2];
  static const char* const kinds[] = {"two-terminal DC line record, line 2", "two-terminal DC line record, line 3"};
  for (int l = 0; l < 2; ++l) {
    bool end = false;
    if (!in.next_line(&line[l], &end) || end)
      throw Import_Error("line " + std::to_string(first.line) + ": the two-terminal DC line record is cut short after " +
                         std::to_string(l + 1) + (l == 0 ? " line" : " lines") + " of 3");
    line[l].kind = kinds[l];
  }
  const int mdc = first.whole(2, "MDC");
  if (mdc < 0 || mdc > 2)
    throw Import_Error(first.where(2, "MDC") + ": " + std::to_string(mdc) + " is not a control mode 0..2");
  const double setvl = first.number(4, "SETVL");
  const double vschd = first.number(5, "VSCHD");
  Case_Dc_Line d;
  d.line = first.line;
  d.from = line[0].bus_number(1, "IPR");
  d.to = line[1].bus_number(1, "IPI");
  for (const Record* r : {&line[0], &line[1]}) c.bus_of(*r, 1, "converter");
  if (mdc == 0) {
    ++c.file.dc_lines_out;
    return;
  }
  d.mw_out = d.mw_in = mdc == 1 ? std::fabs(setvl) : std::fabs(setvl) * std::fabs(vschd) / 1000;
  if (!(d.mw_out <= FLT_MAX))
    throw Import_Error(first.where(4, "SETVL") + ": " + printable(first.text(4)) + " A at " + printable(first.text(5)) +
                       " kV is a transfer beyond what the tables hold (3.4e38 MW)");
  c.file.dc_lines.push_back(d);
}

// A multi-terminal DC line, left out of the DC flow but counted: its first line gives how many
// converter (NCONV), DC bus (NDCBS) and DC link (NDCLN) lines follow it.
void skip_multi_terminal_dc(Record& first, Reader& in) {
  first.kind = "multi-terminal DC line record";
  first.require(4);
  static const char* const counts[] = {"NCONV", "NDCBS", "NDCLN"};
  int follow = 0;
  for (size_t f = 2; f <= 4; ++f) {
    const int n = first.whole(f, counts[f - 2]);
    if (n < 0) throw Import_Error(first.where(f, counts[f - 2]) + ": " + std::to_string(n) + " is not a count");
    follow += std::min(n, 1000000);  // the file ends long before
  }
  for (int l = 0; l < follow; ++l) {
    Record r;
    bool end = false;
    if (!in.next_line(&r, &end) || end)
      throw Import_Error("line " + std::to_string(first.line) + ": the multi-terminal DC line record is cut short after " +
                         std::to_string(l + 1) + (l == 0 ? " line" : " lines") + " of " + std::to_string(follow + 1));
  }
}

// Star buses take numbers above every bus of the file, in the order of their transformers.
void number_star_buses(Raw_Case& c) {
  int top = 0;
  for (const Case_Bus& b : c.file.buses) top = std::max(top, b.number);
  for (Case_Bus& b : c.file.buses) {
    if (b.number != 0) continue;
    if (top >= 1000000000) throw Import_Error("no bus number is left for the star bus of a three-winding transformer");
    b.number = ++top;
    size_t first = static_cast<size_t>(-b.remote_bus);
    for (size_t k = first; k < first + 3; ++k) c.file.branches[k].to = b.number;
    b.remote_bus = 0;
  }
}

std::string counted(int n, const Section_Info& s) { return std::to_string(n) + " " + (n == 1 ? s.one : s.many); }

// The version: REV (0 or left out: none), else the one given by the user, else one named in the
// record's comment or a title line. *format says which, for the summary. Throws when there is none
// or it is not one of 29 to 35, or when REV and the version given disagree.
int case_version(const Record& id, const std::string& id_text, const std::string titles[2], int given,
                 std::string* format) {
  const std::string range = "; versions 29 to 35 are read";
  auto check = [&](int v, const std::string& where) {
    if (v < 29 || v > 35) throw Import_Error(where + ": PSS/E RAW version " + std::to_string(v) + range);
    return v;
  };
  int rev = id.given(3) ? id.whole(3, "REV") : 0;
  if (rev != 0) {
    check(rev, id.where(3, "REV"));
    if (given != 0 && given != rev)
      throw Import_Error(id.where(3, "REV") + ": the file says version " + std::to_string(rev) +
                         ", not the version " + std::to_string(given) + " given");
    *format = "PSS/E RAW version " + std::to_string(rev);
    return rev;
  }
  const std::string line = "line " + std::to_string(id.line);
  if (given != 0) {
    check(given, "the version given");
    *format = "PSS/E RAW version " + std::to_string(given) + " (as given; the file gives no REV)";
    return given;
  }
  std::string said;
  int named = version_named_in(comment_after(id_text), &said);
  std::string where = line + ", the comment of the case identification record", source = "comment";
  for (int t = 0; t < 2 && named == 0; ++t) {
    named = version_named_in(titles[t], &said);
    where = "line " + std::to_string(id.line + 1 + t) + ", a title line";
    source = "title";
  }
  if (named == 0)
    throw Import_Error(line + ": the case identification record gives no version (REV) and no comment or title "
                              "names one (such as \"PSS/E-30\"); give it with --raw-version (29 to 35)");
  check(named, where + " (\"" + printable(said) + "\")");
  *format = "PSS/E RAW version " + std::to_string(named) + " (no REV: the version its " + source + " names, \"" +
            printable(said) + "\")";
  return named;
}

}  // namespace

// ---- read_raw -----------------------------------------------------------------------------------

bool looks_like_raw(const std::string& text) {
  // The first line that is not an "@!" header: IC (0 or 1), then a positive system base.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, std::min<size_t>(end - start, 4096));
    start = end + 1;
    if (line.compare(0, 2, "@!") == 0 || trimmed(line).empty()) continue;
    std::vector<Field> f;
    try {
      f = fields_of(line, 1);
    } catch (const Import_Error&) {
      return false;
    }
    // IC 0 or 1, a positive system base and a whole version; a row of three small numbers (a
    // CSV of factors, say) is taken for one only with a version this reader knows.
    // A record without its version still counts when a comment follows it, as writers add one, or
    // when a title line names a PSS/E version.
    double ic = -1, sbase = 0, rev = 0;
    bool comment = line.find('/') != std::string::npos;
    if (f.size() < 2 || !parse_number(f[0].text, &ic) || (ic != 0 && ic != 1) || !parse_number(f[1].text, &sbase) ||
        sbase <= 0)
      return false;
    if (f.size() == 2) {
      if (start < text.size() && text[start] == '\n' && text[start - 1] == '\r') ++start;  // CRLF
      size_t titles_end = start;  // past the two title lines
      for (int t = 0; t < 2 && titles_end < text.size(); ++t) {
        titles_end = text.find('\n', titles_end);
        titles_end = titles_end == std::string::npos ? text.size() : titles_end + 1;
      }
      return comment || version_named_in(text.substr(start, std::min<size_t>(titles_end - start, 8192)), nullptr) != 0;
    }
    if (!parse_number(f[2].text, &rev) || rev != std::floor(rev)) return false;
    return f.size() >= 4 || comment || (rev >= 29 && rev <= 35);
  }
  return false;
}

Case_File read_raw(const std::string& text, int version_given) {
  Reader in(text);
  Raw_Case c;

  // Case identification: IC, SBASE, REV, XFRRAT, NXFRAT, BASFRQ, then two title lines.
  Record id;
  bool end = false;
  if (!in.next(&id, &end)) throw Import_Error("no case identification record: not a PSS/E RAW file");
  id.kind = "case identification record";
  id.require(2);
  c.file.base_mva = id.number(2, "SBASE");
  if (c.file.base_mva <= 0)
    throw Import_Error(id.where(2, "SBASE") + ": \"" + printable(id.text(2)) + "\" is not a positive number");
  // The two title lines, free text, may name the version too.
  std::string titles[2];
  for (std::string& t : titles)
    if (const std::string* l = in.raw_line()) t = *l;
  c.version = case_version(id, in.text_of(id.line), titles, version_given, &c.file.format);

  std::vector<Section> order = sections_of(c.version);
  std::map<Section, int> skipped;  // lines per skipped section
  bool at_end = false;             // the end of the file between two sections
  for (size_t s = 0; !in.done() && !at_end; ++s) {
    Section section = s < order.size() ? order[s] : other;
    int start = in.line() + 1;
    bool any = false;
    Record r;
    while (true) {
      if (!in.next(&r, &end)) {
        // A Q record ends the data anywhere; the end of the file ends it between sections only.
        if (in.done()) break;
        if (any)
          throw Import_Error(std::string("the ") + section_name(section) + " (from line " + std::to_string(start) +
                             ") does not end with a 0 record: the file is truncated");
        at_end = true;
        break;
      }
      if (end) break;
      any = true;
      switch (section) {
        case bus: r.kind = "bus record"; read_bus(c, r); break;
        case load: r.kind = "load record"; read_load(c, r); break;
        case fixed_shunt: r.kind = "fixed shunt record"; read_fixed_shunt(c, r); break;
        case generator: r.kind = "generator record"; read_generator(c, r); break;
        case branch: r.kind = "branch record"; read_branch(c, r); break;
        case transformer: read_transformer(c, r, in); break;
        case two_terminal_dc: read_two_terminal_dc(c, r, in); break;
        case multi_terminal_dc: skip_multi_terminal_dc(r, in); ++skipped[section]; break;
        default: ++skipped[section]; break;
      }
    }
  }
  number_star_buses(c);
  for (const auto& s : skipped) {
    Section_Info i = info(s.first);
    int n = i.lines > 1 ? (s.second + i.lines - 1) / i.lines : s.second;
    (i.carries_power ? c.file.left_out : c.file.skipped).push_back(counted(n, i));
  }
  return c.file;
}
