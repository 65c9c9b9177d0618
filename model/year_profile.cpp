// Reading a year of hourly factors: lines, fields, dates, then each row checked as it comes.
//
// Sections: dates | fields | the reader | areas and ranges.
#include "model/year_profile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

// ---- dates -------------------------------------------------------------------------------------------

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long days_from_civil(long y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end, where it shifts no other month.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. Division truncates toward zero, so y - 399 makes negative
  // years round down and keeps yoe within 0..399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: (153 * month + 2) / 5 gives the month starts 0, 31, 61, 92 and so on, with
  // March as month 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count from 0000-03-01 to 1970-01-01. For 1970-01-01 itself, y is 1969, era
  // 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long>(doe) - 719468;
}

bool leap(long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

bool parse_date(const std::string& t, long* days) {
  // Length, dashes and digits are checked before any conversion, so stol and stoi can't throw.
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (t[i] < '0' || t[i] > '9') return false;
  const long y = std::stol(t.substr(0, 4));
  const unsigned m = static_cast<unsigned>(std::stoi(t.substr(5, 2))), d = static_cast<unsigned>(std::stoi(t.substr(8, 2)));
  static const unsigned length[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1 || m < 1 || m > 12 || d < 1) return false;
  // 2000-02-29 passes, 1900-02-29 does not.
  if (d > length[m - 1] + (m == 2 && leap(y) ? 1 : 0)) return false;
  *days = days_from_civil(y, m, d);
  return true;
}

std::string date_text(long z) {
  // Undoes days_from_civil step by step: shift to 0000-03-01, split off the era, then find year,
  // day and month counted from March.
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters on an era's final day:
  // doe 146096 gives 145999 / 365 = 399, where leaving it out would give year 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  char s[48];
  // January and February go back to the following civil year, the reverse of the first step in
  // days_from_civil.
  std::snprintf(s, sizeof s, "%04ld-%02u-%02u", y + (m <= 2), m, d);
  return s;
}

// ---- fields ------------------------------------------------------------------------------------------

namespace {

// The fields of a line: split at commas, blanks around each taken away, and one pair of double
// quotes around a field.
std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    // Commas split before quotes are looked at, so a quoted comma still separates fields. Blanks
    // are trimmed before the quotes come off, so blanks inside quotes stay.
    const size_t comma = line.find(',', start);
    std::string f = line.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t a = f.find_first_not_of(" \t"), b = f.find_last_not_of(" \t");
    f = a == std::string::npos ? std::string() : f.substr(a, b - a + 1);
    if (f.size() >= 2 && f.front() == '"' && f.back() == '"') f = f.substr(1, f.size() - 2);
    // Even an empty line yields one field, which lets callers read f[0], and a trailing comma
    // yields an empty last field.
    out.push_back(f);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

bool whole_number(const std::string& t, long* v) {
  // At most nine characters, sign included, so the value fits an int as well as a long; row
  // narrows area numbers on the strength of this.
  if (t.empty() || t.size() > 9) return false;
  size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
  // A sign with no digits after it.
  if (i == t.size()) return false;
  for (size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return false;
  *v = std::stol(t);
  return true;
}

uint64_t fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  // Reading bytes as unsigned char keeps those from 128 up from being sign-extended, so the result
  // doesn't depend on whether char is signed.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// ---- the reader --------------------------------------------------------------------------------------

constexpr int kAllHours = (1 << HOURS) - 1;

// One series' rows (the whole network's, area -1 here, or an area's): its factors day after day,
// and which hours of the current day it has had, and on which lines.
struct Series {
  int area;
  int first_line;
  // 24 entries for each date so far, NAN until the row for that hour arrives.
  std::vector<double> load, gen;
  int hours_seen = 0;
  // An entry counts only while its bit in hours_seen is set; the others may be left from an
  // earlier day.
  int line_of_hour[HOURS];
};

// Holds the state between rows. The caller sets last_line_, then passes each data line to row in
// file order, and calls finish once at the end. Every fault leaves through fail, which throws, so
// the code after a check can rely on what it checked.
class Reader {
 public:
  explicit Reader(const std::string& file) : file_(file) {}

  [[noreturn]] void fail(int line, int field, const char* name, const std::string& what) const {
    std::string where = file_ + ": line " + std::to_string(line);
    if (field > 0) where += ", field " + std::to_string(field) + " (" + name + ")";
    throw Year_Profile_Error(where + ": " + what);
  }

  std::string series_name(const Series& s) const {
    return s.area < 0 ? std::string("the whole network") : "area " + std::to_string(s.area);
  }

  // A day has ended (a later date begins on `line`, or the file ends there): each series must have
  // had every hour.
  void end_day(int line) {
    for (const Series& s : series_) {
      if (s.hours_seen == kAllHours) continue;
      // Finds the lowest missing hour: with 0, 1 and 3 seen the mask is 1011 in binary and h stops
      // at 2. It stops below 24 because a full mask was skipped above.
      int h = 0;
      while (s.hours_seen & (1 << h)) ++h;
      // finish passes last_line_ + 1 while row passes the current line, which equals last_line_;
      // that tells the two endings apart.
      fail(line, 1, "date",
           (line > last_line_ ? std::string("the file ends") : "a later date begins") + " before hour " +
               std::to_string(h) + " of " + dates_.back() + " for " + series_name(s) +
               " (every day needs hours 0 to 23)");
    }
  }

  void row(int line, const std::vector<std::string>& f) {
    if (f.size() != 4 && f.size() != 5)
      fail(line, 0, "", std::to_string(f.size()) +
                            " fields; a row is date,hour,load_factor,gen_factor or date,hour,area,load_factor,gen_factor");
    const bool per_area = f.size() == 5;
    long date = 0;
    if (!parse_date(f[0], &date)) fail(line, 1, "date", "\"" + f[0] + "\" is not a date YYYY-MM-DD");
    // day_ means nothing until the first date is stored, hence the test for empty.
    if (dates_.empty() || date != day_) {
      if (!dates_.empty()) {
        if (date < day_)
          fail(line, 1, "date", f[0] + " comes after " + dates_.back() + " (line " + std::to_string(day_line_) +
                                    "): dates must ascend");
        if (date > day_ + 1)
          fail(line, 1, "date", f[0] + " follows " + dates_.back() + ": " + date_text(day_ + 1) + " is missing");
        // Must run before the new date is pushed and the masks are cleared, since it reads both
        // for the day that ended.
        end_day(line);
      }
      day_ = date;
      day_line_ = line;
      dates_.push_back(f[0]);
      // Every series grows by a day at once, keeping all of them at dates_.size() * HOURS entries.
      for (Series& s : series_) {
        s.hours_seen = 0;
        s.load.resize(s.load.size() + HOURS, NAN);
        s.gen.resize(s.gen.size() + HOURS, NAN);
      }
    }
    long hour = 0;
    if (!whole_number(f[1], &hour) || hour < 0 || hour >= HOURS)
      fail(line, 2, "hour", "\"" + f[1] + "\" is not an hour 0 to 23");
    long area = -1;
    // Negative numbers are refused because -1 stands for the whole network's series.
    if (per_area && (!whole_number(f[2], &area) || area < 0)) fail(line, 3, "area", "\"" + f[2] + "\" is not an area number");
    Series& s = series_for(line, per_area ? static_cast<int>(area) : -1);
    if (s.hours_seen & (1 << hour))
      fail(line, 2, "hour", "hour " + std::to_string(hour) + " of " + dates_.back() + " for " + series_name(s) +
                                " is given twice (first on line " + std::to_string(s.line_of_hour[hour]) + ")");
    s.hours_seen |= 1 << hour;
    s.line_of_hour[hour] = line;
    const int lf = per_area ? 4 : 3;
    // Hour 5 of the third day lands at 2 * 24 + 5 = 53.
    const size_t at = (dates_.size() - 1) * HOURS + static_cast<size_t>(hour);
    s.load[at] = factor(line, lf, "load_factor", f[lf - 1]);
    s.gen[at] = factor(line, lf + 1, "gen_factor", f[lf]);
  }

  double factor(int line, int field, const char* name, const std::string& t) const {
    const char* begin = t.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an old ERANGE would
    // otherwise be taken for this field's.
    errno = 0;
    const double v = t.empty() ? NAN : std::strtod(begin, &end);
    // The empty test must come first, as end is still null then. A leftover such as the "x" in
    // "1.2x" fails on *end.
    if (t.empty() || *end != '\0' || std::isnan(v)) fail(line, field, name, "\"" + t + "\" is not a number");
    // The text "inf" parses without ERANGE, so both tests are needed.
    if (!std::isfinite(v) || errno == ERANGE) fail(line, field, name, t + " is beyond what a factor may be");
    if (v < 0) fail(line, field, name, t + " is negative");
    return v;
  }

  Series& series_for(int line, int area) {
    for (Series& s : series_)
      if (s.area == area) return s;
    // row has already pushed the current date, so a size of 1 means the first day. A series
    // starting later would lack the earlier days' entries.
    if (dates_.size() > 1) {
      const int field = area < 0 ? 0 : 3;
      fail(line, field, "area",
           "rows for " + (area < 0 ? std::string("the whole network") : "area " + std::to_string(area)) +
               " begin on " + dates_.back() + "; they must begin on the file's first day, " + dates_.front());
    }
    Series s{area, line, std::vector<double>(HOURS, NAN), std::vector<double>(HOURS, NAN), 0, {}};
    series_.push_back(s);
    // This reference holds only until the next push_back into series_; row takes it afresh for
    // each line.
    return series_.back();
  }

  Year_Profile finish(const std::string& text) {
    if (dates_.empty()) fail(last_line_ + 1, 0, "", "no rows (date,hour,load_factor,gen_factor)");
    // No later date closes the last day, so it is checked here.
    end_day(last_line_ + 1);
    Year_Profile p;
    p.file = file_;
    p.dates = dates_;
    p.fingerprint = fnv1a(text);
    // Area -1 sorts to the front, giving the whole network series 0 and the areas the ascending
    // places after it that series_of_area computes.
    std::sort(series_.begin(), series_.end(), [](const Series& a, const Series& b) { return a.area < b.area; });
    p.for_all = !series_.empty() && series_[0].area < 0;
    for (const Series& s : series_)
      if (s.area >= 0) {
        p.areas.push_back(s.area);
        p.area_lines.push_back(s.first_line);
      }
    const size_t n = series_.size();
    p.load.resize(dates_.size() * n * HOURS);
    p.gen.resize(p.load.size());
    // Regroups from one array per series to day, then series, then hour. With two series, day 1,
    // series 1, hour 5 moves from entry 29 of its series to (1 * 2 + 1) * 24 + 5 = 77.
    for (size_t d = 0; d < dates_.size(); ++d)
      for (size_t j = 0; j < n; ++j)
        for (int h = 0; h < HOURS; ++h) {
          p.load[(d * n + j) * HOURS + h] = series_[j].load[d * HOURS + h];
          p.gen[(d * n + j) * HOURS + h] = series_[j].gen[d * HOURS + h];
        }
    return p;
  }

  int last_line_ = 0;

 private:
  std::string file_;
  std::vector<Series> series_;
  std::vector<std::string> dates_;
  long day_ = 0;
  int day_line_ = 0;
};

bool is_header(const std::vector<std::string>& f) {
  std::string joined;
  for (const std::string& x : f) joined += (joined.empty() ? "" : ",") + x;
  return joined == "date,hour,load_factor,gen_factor" || joined == "date,hour,area,load_factor,gen_factor";
}

}  // namespace

Year_Profile read_year_profile(const std::string& text, const std::string& file) {
  Reader reader(file);
  // Line ends LF, CRLF or CR.
  int line = 0;
  bool first = true;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string l = text.substr(start, end - start);
    // CRLF is stepped over as one line end, so line numbers match an editor's. At the end of the
    // text start becomes size + 1 and the loop stops.
    start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    ++line;
    // Set before blank lines are skipped, so the end-of-file messages count trailing blank lines
    // too.
    reader.last_line_ = line;
    if (l.find_first_not_of(" \t") == std::string::npos) continue;
    const std::vector<std::string> f = fields_of(l);
    // Only the first line that isn't blank can be a header, and only if its first field has no
    // digit. A first line starting "2020-1-1" therefore goes to row and is reported as a bad date.
    if (first && f[0].find_first_of("0123456789") == std::string::npos) {
      if (!is_header(f))
        reader.fail(line, 0, "",
                    "neither a row nor the header date,hour,load_factor,gen_factor or date,hour,area,load_factor,gen_factor");
      first = false;
      continue;
    }
    first = false;
    reader.row(line, f);
  }
  return reader.finish(text);
}

// ---- areas and ranges --------------------------------------------------------------------------------

int Year_Profile::series_of_area(int area) const {
  // An area's own rows win over the whole network's. With both kinds and areas {3, 7}, area 7 is
  // series 1 + 1 = 2.
  for (size_t j = 0; j < areas.size(); ++j)
    if (areas[j] == area) return static_cast<int>(for_all) + static_cast<int>(j);
  return for_all ? 0 : -1;
}

void check_profile_areas(const Year_Profile& p, const std::vector<int>& bus_areas) {
  std::vector<int> known(bus_areas);
  std::sort(known.begin(), known.end());
  known.erase(std::unique(known.begin(), known.end()), known.end());
  std::string list;
  for (int a : known) list += (list.empty() ? "" : ", ") + std::to_string(a);
  for (size_t j = 0; j < p.areas.size(); ++j)
    if (!std::binary_search(known.begin(), known.end(), p.areas[j]))
      throw Year_Profile_Error(p.file + ": line " + std::to_string(p.area_lines[j]) + ", field 3 (area): area " +
                               std::to_string(p.areas[j]) + " is not an area of the network (its areas: " + list + ")");
  // Can fail only when the file has no whole-network rows, since series 0 otherwise covers every
  // area.
  for (int a : known)
    if (p.series_of_area(a) < 0)
      throw Year_Profile_Error(p.file + ": no rows for area " + std::to_string(a) +
                               " of the network, and none for the whole network (date,hour,load_factor,gen_factor)");
}

bool day_range(long start_day, int count, const std::string& source, const std::string& text, int* first, int* last,
               std::string* error) {
  const size_t dots = text.find("..");
  if (dots == std::string::npos) {
    *error = "\"" + text + "\" is not a range FROM..TO (day numbers from 1, or dates YYYY-MM-DD)";
    return false;
  }
  // A date has ten characters and whole_number takes at most nine, so no text can be read both
  // ways. An empty end, as in "..5", is neither and is refused.
  auto day_of = [&](const std::string& t, int* d) {
    long v = 0, date = 0;
    if (parse_date(t, &date)) {
      if (date < start_day || date - start_day >= count) {
        *error = t + " is not a day of " + source + " (" + date_text(start_day) + " to " +
                 date_text(start_day + count - 1) + ")";
        return false;
      }
      *d = static_cast<int>(date - start_day);
      return true;
    }
    if (!whole_number(t, &v)) {
      *error = "\"" + t + "\" is neither a day number nor a date YYYY-MM-DD";
      return false;
    }
    // Day numbers count from 1 and are stored from 0, so day 1 becomes 0.
    if (v < 1 || v > count) {
      *error = "day " + t + " is not a day of " + source + " (1 to " + std::to_string(count) + ")";
      return false;
    }
    *d = static_cast<int>(v - 1);
    return true;
  };
  if (!day_of(text.substr(0, dots), first) || !day_of(text.substr(dots + 2), last)) return false;
  // Equal ends are allowed: "5..5" is the single day 4, counted from 0.
  if (*first > *last) {
    *error = "\"" + text + "\" ends before it begins";
    return false;
  }
  return true;
}
