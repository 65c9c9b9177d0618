// A year (or any run of whole days) of hourly factors: rows "date,hour,load_factor,gen_factor" for
// the whole network and/or "date,hour,area,load_factor,gen_factor" for one area (the network's area
// numbers), dates YYYY-MM-DD, hours 0..23, an optional header line.
//
// Rules: dates ascend with no day left out; every day has each hour once for the whole network
// (when the file has such rows) and for each area the file names (all from its first day on);
// factors are numbers, finite and not negative. Blank lines are skipped; fields may be quoted or
// padded with blanks; line ends LF, CRLF or CR.
//
// Index:
//   the profile   Year_Profile (days, series, factors), read_year_profile, Year_Profile_Error
//   days          parse_date, date_text, day_range (--days=FROM..TO)
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/state.h"

// What is wrong with the file, worded for the user: "FILE: line N, field F (name): ...".
struct Year_Profile_Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Year_Profile {
  std::string file;                  // for messages
  std::vector<std::string> dates;    // per day, ascending and consecutive: "2020-01-01", ...
  bool for_all = false;              // rows for the whole network: series 0
  std::vector<int> areas;            // areas with rows of their own, ascending: series for_all + j
  std::vector<int> area_lines;       // the line of each area's first row
  // Per day d, series s and hour h at [(d * series() + s) * HOURS + h].
  std::vector<double> load, gen;
  uint64_t fingerprint = 0;          // of the file's bytes (FNV-1a), so that slices can tell profiles apart

  int days() const { return static_cast<int>(dates.size()); }
  int series() const { return static_cast<int>(for_all) + static_cast<int>(areas.size()); }
  // The series of an area: its own rows, else the whole network's; -1 when the file has neither.
  int series_of_area(int area) const;
  double load_factor(int day, int series, int hour) const { return load[(static_cast<size_t>(day) * this->series() + series) * HOURS + hour]; }
  double gen_factor(int day, int series, int hour) const { return gen[(static_cast<size_t>(day) * this->series() + series) * HOURS + hour]; }
};

// Reads the text of a profile; throws Year_Profile_Error at the first fault, naming its line and
// field. file names it in messages.
Year_Profile read_year_profile(const std::string& text, const std::string& file);

// Checks the profile against the network's bus areas: every area the file names is one of them,
// and every bus has a series. Throws Year_Profile_Error (naming the line of the unknown area's
// first row).
void check_profile_areas(const Year_Profile& profile, const std::vector<int>& bus_areas);

// "YYYY-MM-DD" of a real calendar day (years 1 to 9999) as days since 1970-01-01; false otherwise.
bool parse_date(const std::string& text, long* days);
std::string date_text(long days);

// A range of days from "FROM..TO": each end a day number (1 = the first of `count` days from
// first_day, days since 1970-01-01) or one of those days' dates; `source` names them in messages.
// Days 0-based in *first and *last. False with *error saying why.
bool day_range(long first_day, int count, const std::string& source, const std::string& text, int* first, int* last,
               std::string* error);
