// Reads a network solved by an outside tool (dc-flows/<case>/bus.csv and branch.csv) into the tables.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/state.h"
#include "tests/support/network.h"

struct Reference_Case {
  std::vector<double> load_mw, gen_mw;  // per bus
  std::vector<double> flow_mw;          // per branch: the magnitude the outside tool found
};

inline std::vector<std::vector<double>> read_csv(const std::string& path) {
  std::vector<std::vector<double>> rows;
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return rows;
  char line[512];
  bool header = true;
  while (std::fgets(line, sizeof line, f)) {
    if (header) { header = false; continue; }
    std::vector<double> row;
    for (char* p = line; *p;) {
      char* end;
      row.push_back(std::strtod(p, &end));
      p = *end == ',' ? end + 1 : end + std::strlen(end);
    }
    rows.push_back(row);
  }
  std::fclose(f);
  return rows;
}

// Fills bus, branch and capacity tables (capacity 100 MW); returns the reference flows.
inline Reference_Case load_reference(const std::string& name) {
  std::string dir = std::string(DC_FLOWS_DIR) + "/" + name + "/";
  Reference_Case c;
  auto buses = read_csv(dir + "bus.csv");
  auto branches = read_csv(dir + "branch.csv");
  support::new_network(static_cast<int>(buses.size()));
  for (size_t i = 0; i < buses.size(); ++i) {  // bus_number, type, load_mw, gen_mw, base_kv
    bus[i].type = static_cast<int>(buses[i][1]);
    bus[i].load_mw = static_cast<float>(buses[i][2]);
    bus[i].gen_mw = static_cast<float>(buses[i][3]);
    c.load_mw.push_back(buses[i][2]);
    c.gen_mw.push_back(buses[i][3]);
  }
  for (const auto& b : branches) {  // from_bus, to_bus, x, flow_mw
    support::add_branch(static_cast<int>(b[0]), static_cast<int>(b[1]), static_cast<float>(b[2]));
    c.flow_mw.push_back(b[3]);
  }
  return c;
}
