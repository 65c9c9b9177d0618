// --coords FILE.csv: where the user has the buses, "bus,x,y" in the case file's own numbers and
// any units (longitude and latitude, say).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "import/dc_model.h"

struct Bus_Coordinates {
  std::vector<bool> given;          // per gridday bus (index 0 is bus 1)
  std::vector<double> x, y;
  int missing = 0;                  // buses without a row, placed near their neighbours
};

// The rows of the file: bus number -> (x, y). An optional header line; a duplicate bus or a cell
// that is not a number is refused, naming the file's line and column.
std::map<int, std::pair<double, double>> read_coordinates_csv(const std::string& text, const std::string& file_name);

// The coordinates of the network's buses. A bus the case file does not have is refused, naming the
// row's bus; a bus the import dropped (isolated) is passed over.
Bus_Coordinates coordinates_for(const Dc_Network& net, const std::map<int, std::pair<double, double>>& rows,
                                const std::string& file_name);
