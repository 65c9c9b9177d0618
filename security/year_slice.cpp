// Writing and reading slice files.
#include "security/year_slice.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "model/state.h"
#include "model/year_profile.h"

namespace {

// A running 64-bit hash: each byte is XORed in, then the state is multiplied, wrapping modulo
// 2^64, so the order of the add calls matters. Values go in as their bytes in memory, so pass
// single fields: a struct's padding bytes would make the result vary.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  template <class T>
  void add(const T& v) {
    unsigned char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    for (unsigned char c : bytes) {
      h ^= c;
      h *= 1099511628211ull;
    }
  }
};

// Padded with zeros because Reader::fingerprint accepts exactly 16 characters: 255 becomes
// 00000000000000ff.
std::string hex(uint64_t v) {
  char s[20];
  std::snprintf(s, sizeof s, "%016" PRIx64, v);
  return s;
}

// Nine significant digits are enough for a float to come back from strtof with the same value.
std::string number(float v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.9g", v);
  return s;
}

// Empty fields are kept: "a,,b" gives three parts, a trailing separator gives a last empty one,
// and an empty line gives one empty string, so element 0 exists for any input.
std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t at = line.find(sep, start);
    out.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// Turns the fields of one line into values; whatever does not parse ends in a Slice_Error that
// names the file and the line.
class Reader {
 public:
  Reader(const std::string& file, int line) : file_(file), line_(line) {}
  [[noreturn]] void fail(const std::string& what) const {
    throw Slice_Error(file_ + ": line " + std::to_string(line_) + ": " + what);
  }
  long integer(const std::string& t, const char* name) const {
    char* end = nullptr;
    // strtol reports a value out of range only through errno, which it does not clear on success,
    // so an old error has to be wiped first.
    errno = 0;
    const long v = t.empty() ? 0 : std::strtol(t.c_str(), &end, 10);
    if (t.empty() || *end || errno) fail(std::string(name) + " \"" + t + "\" is not a whole number");
    return v;
  }
  float real(const std::string& t, const char* name) const {
    char* end = nullptr;
    const float v = t.empty() ? 0 : std::strtof(t.c_str(), &end);
    // An empty field leaves end null, so t.empty() must be tested before *end. An overflow comes
    // back as infinity and is caught by isfinite, as are the words inf and nan, which strtof
    // accepts.
    if (t.empty() || *end || !std::isfinite(v)) fail(std::string(name) + " \"" + t + "\" is not a number");
    return v;
  }
  long date(const std::string& t, const char* name) const {
    long d = 0;
    if (!parse_date(t, &d)) fail(std::string(name) + " \"" + t + "\" is not a date");
    return d;
  }
  uint64_t fingerprint(const std::string& t) const {
    char* end = nullptr;
    const unsigned long long v = t.size() == 16 ? std::strtoull(t.c_str(), &end, 16) : 0;
    if (t.size() != 16 || *end) fail("\"" + t + "\" is not a fingerprint of 16 hex digits");
    return v;
  }

 private:
  std::string file_;
  int line_;
};

}  // namespace

// Hashes the tables as they stand at the call. Adding, reordering or retyping a field here changes
// the value for an unchanged network, so it would no longer match the one in slice files already
// written.
uint64_t network_fingerprint() {
  Fnv f;
  f.add(bus_num);
  f.add(branch_num);
  for (int i = 0; i < bus_rows(); ++i) {
    f.add(bus[i].area);
    f.add(bus[i].load_mw);
    f.add(bus[i].gen_mw);
  }
  for (int k = 0; k < branch_rows(); ++k) {
    f.add(branch[k].tap_bus);
    f.add(branch[k].z_bus);
    f.add(branch[k].x);
    f.add(branch[k].phase_angle);
    f.add(branch[k].rating1);
    f.add(branch_dsp[k].capacity);
  }
  return f.h;
}

// read_slice compares the second line with this whole text, newline included. The 16 names follow
// the order in which slice_row_text writes and read_slice indexes the fields, so a change of
// columns has to be made in all three.
const char* const kSliceColumns =
    "branch,from_bus,to_bus,capacity_estimated,hours_over_70,hours_over_100,n1_hours_over_70,n1_hours_over_100,"
    "peak_pct,peak_date,peak_hour,n1_peak_pct,n1_peak_date,n1_peak_hour,n1_worst_outage,top\n";

std::string slice_header_text(const Slice_Header& h) {
  return "gridday-year-slice,1," + hex(h.profile) + "," + date_text(h.profile_first) + "," + date_text(h.profile_last) +
         "," + hex(h.network) + "," + std::to_string(h.branches) + "," + date_text(h.first) + "," + date_text(h.last) +
         "\n";
}

std::string slice_row_text(int branch, const Slice_Row& row) {
  const Year_Branch& b = row.figures;
  std::string r = std::to_string(branch) + "," + std::to_string(row.from_bus) + "," + std::to_string(row.to_bus) + "," +
                  std::to_string(row.capacity_estimated) + "," + std::to_string(b.hours_over_70) + "," +
                  std::to_string(b.hours_over_100) + "," + std::to_string(b.n1_hours_over_70) + "," +
                  std::to_string(b.n1_hours_over_100) + "," + number(b.peak_pct) + "," + date_text(b.peak_day) + "," +
                  std::to_string(b.peak_hour) + "," + number(b.n1_peak_pct) + "," + date_text(b.n1_peak_day) + "," +
                  std::to_string(b.n1_peak_hour) + "," + (b.n1_worst_outage >= 0 ? std::to_string(b.n1_worst_outage) : "") +
                  ",";
  // Sorting a copy leaves the caller's row alone and makes the text independent of the order in
  // which the loadings were collected. They are joined by semicolons to stay one field; with none,
  // the field is empty but still counted.
  std::vector<float> top(b.top);
  std::sort(top.begin(), top.end(), std::greater<float>());
  for (size_t i = 0; i < top.size(); ++i) r += (i ? ";" : "") + number(top[i]);
  return r + "\n";
}

Slice_Header read_slice_header(const std::string& l, const std::string& file) {
  const Reader r(file, 1);
  const std::vector<std::string> f = split(l, ',');
  if (f.size() != 9 || f[0] != "gridday-year-slice")
    throw Slice_Error(file + ": not a slice of gridday-report year (its first line is not gridday-year-slice,...)");
  if (f[1] != "1") r.fail("a slice of format version " + f[1] + "; this program reads version 1");
  Slice_Header h;
  h.profile = r.fingerprint(f[2]);
  h.profile_first = r.date(f[3], "the profile's first date");
  h.profile_last = r.date(f[4], "the profile's last date");
  h.network = r.fingerprint(f[5]);
  h.branches = static_cast<int>(r.integer(f[6], "the branch count"));
  h.first = r.date(f[7], "the slice's first date");
  h.last = r.date(f[8], "the slice's last date");
  // Both ranges include their ends, so a slice of one day has first equal to last. Together the
  // tests also force the profile's own dates into order.
  if (h.branches < 0 || h.first > h.last || h.first < h.profile_first || h.last > h.profile_last)
    r.fail("the slice's days or branch count are not possible");
  return h;
}

// Fills header and rows while reading, so after a Slice_Error they may hold part of a file and
// must not be used.
void read_slice(const std::string& text, const std::string& file, Slice_Header* header, std::vector<Slice_Row>* rows) {
  rows->clear();
  // A cut inside the last line could still parse, as 95.25 shortened to 95.2 would, so a missing
  // final newline is refused before anything is read.
  if (!text.empty() && text.back() != '\n')
    throw Slice_Error(file + ": ends inside line " + std::to_string(std::count(text.begin(), text.end(), '\n') + 1) +
                      ": the slice is incomplete (did its task fail?)");
  int line = 0;
  size_t start = 0;
  bool ended = false;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string l = text.substr(start, end - start);
    start = end + 1;
    ++line;
    const Reader r(file, line);
    if (ended) r.fail("text after the end line");
    const std::vector<std::string> f = split(l, ',');
    if (line == 1) {
      *header = read_slice_header(l, file);
      continue;
    }
    if (line == 2) {
      if (l + "\n" != kSliceColumns) r.fail("not the slice's column line");
      continue;
    }
    if (f[0] == "end") {
      // Three counts must agree: with 3 branches in the header, "end,3" has to follow exactly 3
      // rows.
      if (f.size() != 2 || r.integer(f[1], "the end line's count") != header->branches ||
          static_cast<int>(rows->size()) != header->branches)
        r.fail("the end line does not match the " + std::to_string(rows->size()) + " rows before it");
      ended = true;
      continue;
    }
    if (f.size() != 16) r.fail(std::to_string(f.size()) + " fields; a row has 16");
    // Branches must run 0, 1, 2 and so on, which makes a row's index in the vector its branch
    // number.
    if (r.integer(f[0], "branch") != static_cast<long>(rows->size())) r.fail("branch " + f[0] + " out of order");
    if (static_cast<int>(rows->size()) >= header->branches) r.fail("more rows than the header's branches");
    Slice_Row row;
    row.from_bus = static_cast<int>(r.integer(f[1], "from_bus"));
    row.to_bus = static_cast<int>(r.integer(f[2], "to_bus"));
    row.capacity_estimated = static_cast<int>(r.integer(f[3], "capacity_estimated"));
    Year_Branch& b = row.figures;
    b.hours_over_70 = static_cast<int>(r.integer(f[4], "hours_over_70"));
    b.hours_over_100 = static_cast<int>(r.integer(f[5], "hours_over_100"));
    b.n1_hours_over_70 = static_cast<int>(r.integer(f[6], "n1_hours_over_70"));
    b.n1_hours_over_100 = static_cast<int>(r.integer(f[7], "n1_hours_over_100"));
    b.peak_pct = r.real(f[8], "peak_pct");
    b.peak_day = r.date(f[9], "peak_date");
    b.peak_hour = static_cast<int>(r.integer(f[10], "peak_hour"));
    b.n1_peak_pct = r.real(f[11], "n1_peak_pct");
    b.n1_peak_day = r.date(f[12], "n1_peak_date");
    b.n1_peak_hour = static_cast<int>(r.integer(f[13], "n1_peak_hour"));
    b.n1_worst_outage = f[14].empty() ? -1 : static_cast<int>(r.integer(f[14], "n1_worst_outage"));
    // split would turn an empty field into one empty string, which real() rejects, so a branch
    // without loadings skips the loop.
    if (!f[15].empty())
      for (const std::string& v : split(f[15], ';')) {
        if (b.top.size() >= static_cast<size_t>(kTopHours)) r.fail("more than 1000 loadings in top");
        b.top.push_back(r.real(v, "a loading of top"));
      }
    rows->push_back(std::move(row));
  }
  if (line < 2) throw Slice_Error(file + ": empty or cut short before its rows: the slice is incomplete");
  // A file cut exactly between two lines passes the newline test above; only the absent end line
  // gives it away.
  if (!ended)
    throw Slice_Error(file + ": ends after line " + std::to_string(line) +
                      " without its end line: the slice is incomplete (did its task fail?)");
}
