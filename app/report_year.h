// gridday-report's tables of a year of hours: `year` (per branch, or a slice of it for merge),
// `days` (each day's worst) and `merge` (slices into the year table).
#pragma once

#include <string>
#include <vector>

struct Year_Request {
  std::string profile;  // the year's factors (model/year_profile.h); "-" for standard input
  std::string days;     // FROM..TO, empty for every day of the profile
  bool slice = false;   // year: write a slice for merge instead of the table
  bool quiet = false;   // no progress lines
};

// year and days, on the network in the tables. Returns the exit status: 0, 1 after a message on
// stderr (nothing on stdout), 2 for a --days that is no range.
int report_year(const Year_Request& request);
int report_days(const Year_Request& request);

// Slices (files written by year --slice) into the year table; request.days the days they must
// cover (all of their profile's when empty). Needs no database.
int report_merge(const std::vector<std::string>& slices, const Year_Request& request);
