// A year profile's day as Day_Factors: the whole network's series and each area's.
#include "import/profile_date.h"

#include "import/case_file.h"

// Finds the date by a linear scan of the profile's days, then copies that day's hourly factors,
// first the network's and then each area's.
Day_Factors day_of_year(const Year_Profile& p, const std::string& date) {
  int day = 0;
  while (day < p.days() && p.dates[day] != date) ++day;
  if (day == p.days())
    throw Import_Error(p.file + " has no day " + date + " (its days: " + p.dates.front() + " to " + p.dates.back() + ")");
  Day_Factors d;
  d.file = p.file + ", " + date;
  d.for_all = p.for_all;
  for (int h = 0; h < HOURS; ++h) {
    // Without a whole-network series, series 0 is the first area's, so the network factors are set
    // to 0.
    d.load[h] = p.for_all ? p.load_factor(day, 0, h) : 0;
    d.gen[h] = p.for_all ? p.gen_factor(day, 0, h) : 0;
  }
  for (size_t j = 0; j < p.areas.size(); ++j) {
    Hour_Factors& f = d.areas[p.areas[j]];
    // Area series come after the whole-network one: area 0 is series 1 with for_all, series 0
    // without.
    const int s = static_cast<int>(p.for_all) + static_cast<int>(j);
    for (int h = 0; h < HOURS; ++h) {
      f.load[h] = p.load_factor(day, s, h);
      f.gen[h] = p.gen_factor(day, s, h);
    }
  }
  return d;
}
