// The user's bus coordinates, checked against the case.
#include "import/coordinates.h"

#include <cmath>
#include <set>

#include "import/case_file.h"
#include "import/text_lines.h"

// Turns the user's text into positions for the network's buses in two steps. The rows are first
// parsed into a map keyed by the case file's bus numbers; that map is then matched against the
// built network, giving vectors in the order of net.buses. Parsing knows nothing of the network,
// so a number foreign to the case is refused only in the second step.
std::map<int, std::pair<double, double>> read_coordinates_csv(const std::string& text, const std::string& file_name) {
  std::map<int, std::pair<double, double>> rows;
  std::map<int, int> line_of;
  std::vector<std::string> lines = split_lines(text);
  static const char* const names[] = {"bus", "x", "y"};
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = trimmed(lines[i]);
    if (line.empty()) continue;
    std::vector<std::string> cells = csv_cells(line);
    double v[3];
    // Only the file's very first line can pass as a header; later, a first cell that is not a
    // number is an error.
    if (i == 0 && cells.size() == 3 && !parse_number(cells[0], &v[0])) continue;  // the header
    std::string where = file_name + " line " + std::to_string(i + 1);
    if (cells.size() != 3)
      throw Import_Error(where + ": " + std::to_string(cells.size()) + (cells.size() == 1 ? " field" : " fields") +
                         "; each row is bus,x,y");
    for (int c = 0; c < 3; ++c)
      if (!parse_number(cells[c], &v[c]))
        throw Import_Error(where + ", column " + std::to_string(c + 1) + " (" + names[c] + "): \"" +
                           printable(cells[c]) + "\" " + number_fault(cells[c]));
    // Checked before the cast, so the value fits an int: 12.5 and 2e9 are both refused.
    if (v[0] != std::floor(v[0]) || std::fabs(v[0]) > 1e9)
      throw Import_Error(where + ", column 1 (bus): \"" + printable(cells[0]) + "\" is not a whole number");
    int bus = static_cast<int>(v[0]);
    if (line_of.count(bus))
      throw Import_Error(where + ": bus " + std::to_string(bus) + " is given twice (first on line " +
                         std::to_string(line_of[bus]) + ")");
    line_of[bus] = static_cast<int>(i) + 1;
    rows[bus] = {v[1], v[2]};
  }
  return rows;
}

Bus_Coordinates coordinates_for(const Dc_Network& net, const std::map<int, std::pair<double, double>>& rows,
                                const std::string& file_name) {
  std::map<int, size_t> index;
  // The network may be renumbered, so rows are matched by file number: if file bus 7 became
  // net.buses[0], its row fills x[0] and y[0].
  for (size_t i = 0; i < net.buses.size(); ++i) index[net.buses[i].file.number] = i;
  std::set<int> dropped(net.buses_isolated.begin(), net.buses_isolated.end());
  Bus_Coordinates c;
  c.given.assign(net.buses.size(), false);
  c.x.assign(net.buses.size(), 0);
  c.y.assign(net.buses.size(), 0);
  for (const auto& row : rows) {
    auto it = index.find(row.first);
    if (it == index.end()) {
      if (dropped.count(row.first)) continue;
      throw Import_Error(file_name + ": bus " + std::to_string(row.first) + " is not a bus of the case");
    }
    // A bus without a row keeps x and y at 0, so only this flag tells it from one placed at the
    // origin.
    c.given[it->second] = true;
    c.x[it->second] = row.second.first;
    c.y[it->second] = row.second.second;
  }
  for (bool g : c.given) c.missing += !g;
  return c;
}
