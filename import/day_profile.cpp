// Hourly factors of the imported day.
#include "import/day_profile.h"

#include <cmath>
#include <vector>

#include "import/case_file.h"
#include "import/text_lines.h"
#include "model/profile.h"

// Supplies the hourly load and generation factors, from the built-in curve or from the user's
// rows, and picks the set that applies to an area. Reading puts network-wide rows in the flat
// arrays and per-area rows in a map, and for_all records whether the flat arrays hold usable
// factors. The lookup prefers an area's own entry and consults that flag before it falls back.
Day_Factors builtin_day() {
  Day_Factors d;
  for (int h = 0; h < HOURS; ++h) {
    d.load[h] = builtin_load_factor(h);
    d.gen[h] = d.load[h];  // generation follows the load: the file's balance holds every hour
  }
  return d;
}

namespace {

// Hours seen for the whole network (key absent) or one area.
struct Seen {
  // A separate mark is needed because 0 is a valid factor and can't stand for an hour not yet
  // given.
  bool hour[HOURS] = {};
};

}  // namespace

Day_Factors read_day_csv(const std::string& text, const std::string& file_name) {
  // The braces zero the arrays, which stay so when the file has only per-area rows.
  Day_Factors d{};
  d.file = file_name;
  Seen all;
  std::map<int, Seen> seen;
  bool any_all = false;
  std::vector<std::string> lines = split_lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string where = file_name + " line " + std::to_string(i + 1);
    std::string line = trimmed(lines[i]);
    if (line.empty()) continue;
    std::vector<std::string> cells = csv_cells(line);
    double hour = 0;
    if ((cells.size() == 3 || cells.size() == 4) && !parse_number(cells[0], &hour) && i == 0) continue;  // the header
    if (cells.size() != 3 && cells.size() != 4)
      throw Import_Error(where + ": " + std::to_string(cells.size()) + (cells.size() == 1 ? " field" : " fields") +
                         "; each row is hour,load_factor,gen_factor or hour,area,load_factor,gen_factor");
    bool per_area = cells.size() == 4;
    double load = 0, gen = 0, area = 0;
    // The range check must come before the hour is used as an index into the arrays.
    if (!parse_number(cells[0], &hour) || hour != std::floor(hour) || hour < 0 || hour >= HOURS)
      throw Import_Error(where + ": hour \"" + printable(cells[0]) + "\" is not a whole number 0..23");
    if (per_area && (!parse_number(cells[1], &area) || area != std::floor(area) || std::fabs(area) > 1e9))
      throw Import_Error(where + ": area \"" + printable(cells[1]) + "\" is not a whole number");
    const std::string& load_cell = cells[per_area ? 2 : 1];
    const std::string& gen_cell = cells[per_area ? 3 : 2];
    if (!parse_number(load_cell, &load) || load < 0)
      throw Import_Error(where + ": load_factor \"" + printable(load_cell) + "\" is not a number of 0 or more");
    if (!parse_number(gen_cell, &gen) || gen < 0)
      throw Import_Error(where + ": gen_factor \"" + printable(gen_cell) + "\" is not a number of 0 or more");
    int h = static_cast<int>(hour);
    int a = static_cast<int>(area);
    // The first row of an area creates its entry here, which commits the file to giving that area
    // every hour. Network-wide rows are tracked apart, so hour 5 may appear once for the network
    // and once for area 2.
    Seen& s = per_area ? seen[a] : all;
    if (s.hour[h])
      throw Import_Error(where + ": hour " + std::to_string(h) + " is given twice" +
                         (per_area ? " for area " + std::to_string(a) : std::string()));
    s.hour[h] = true;
    if (per_area) {
      d.areas[a].load[h] = load;
      d.areas[a].gen[h] = gen;
    } else {
      any_all = true;
      d.load[h] = load;
      d.gen[h] = gen;
    }
  }
  if (!any_all && seen.empty()) throw Import_Error(file_name + ": no rows (24 rows, hours 0..23)");
  // Completeness can be judged only after the last row, since hours come in any order. An area
  // with hours 0 to 22 is refused for hour 23, even when network-wide rows cover it: the two kinds
  // are never mixed within an area.
  for (int h = 0; h < HOURS; ++h) {
    if (any_all && !all.hour[h])
      throw Import_Error(file_name + ": hour " + std::to_string(h) + " is missing (24 rows, hours 0..23)");
    for (const auto& s : seen)
      if (!s.second.hour[h])
        throw Import_Error(file_name + ": hour " + std::to_string(h) + " is missing for area " +
                           std::to_string(s.first) + " (24 rows per area, hours 0..23)");
  }
  d.for_all = any_all;
  return d;
}

Hour_Factors factors_of_area(const Day_Factors& day, int area) {
  auto it = day.areas.find(area);
  // An area's own factors replace the network-wide ones entirely, for load and generation alike.
  if (it != day.areas.end()) return it->second;
  // The built-in day can't fail here, as it leaves for_all at its default of true.
  if (!day.for_all)
    throw Import_Error(day.file + ": no rows for area " + std::to_string(area) +
                       " of the case, and no hour,load_factor,gen_factor rows for the areas without their own");
  Hour_Factors all;
  for (int h = 0; h < HOURS; ++h) {
    all.load[h] = day.load[h];
    all.gen[h] = day.gen[h];
  }
  return all;
}
