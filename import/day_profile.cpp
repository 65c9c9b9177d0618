// Hourly factors of the imported day.
#include "import/day_profile.h"

#include <cmath>

#include "import/case_file.h"
#include "import/text_lines.h"
#include "model/profile.h"

Day_Factors builtin_day() {
  Day_Factors d;
  for (int h = 0; h < HOURS; ++h) {
    d.load[h] = builtin_load_factor(h);
    d.gen[h] = builtin_gen_factor(h);
  }
  return d;
}

Day_Factors read_day_csv(const std::string& text, const std::string& file_name) {
  Day_Factors d{};
  bool seen[HOURS] = {};
  std::vector<std::string> lines = split_lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string where = file_name + " line " + std::to_string(i + 1);
    std::string line = trimmed(lines[i]);
    if (line.empty()) continue;
    std::vector<std::string> cells;
    for (size_t start = 0;;) {
      size_t comma = line.find(',', start);
      cells.push_back(trimmed(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    double hour = 0;
    if (cells.size() == 3 && !parse_number(cells[0], &hour) && i == 0) continue;  // the header
    if (cells.size() != 3)
      throw Import_Error(where + ": " + std::to_string(cells.size()) +
                         (cells.size() == 1 ? " field" : " fields") + "; each row is hour,load_factor,gen_factor");
    double load = 0, gen = 0;
    if (!parse_number(cells[0], &hour) || hour != std::floor(hour) || hour < 0 || hour >= HOURS)
      throw Import_Error(where + ": hour \"" + printable(cells[0]) + "\" is not a whole number 0..23");
    if (!parse_number(cells[1], &load) || load < 0)
      throw Import_Error(where + ": load_factor \"" + printable(cells[1]) + "\" is not a number of 0 or more");
    if (!parse_number(cells[2], &gen) || gen < 0)
      throw Import_Error(where + ": gen_factor \"" + printable(cells[2]) + "\" is not a number of 0 or more");
    int h = static_cast<int>(hour);
    if (seen[h]) throw Import_Error(where + ": hour " + std::to_string(h) + " is given twice");
    seen[h] = true;
    d.load[h] = load;
    d.gen[h] = gen;
  }
  for (int h = 0; h < HOURS; ++h)
    if (!seen[h]) throw Import_Error(file_name + ": hour " + std::to_string(h) + " is missing (24 rows, hours 0..23)");
  return d;
}
