// Filling the network tables from the imported case: records, capacities, the day and its flows.
#include "import/network_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "import/case_file.h"
#include "import/text_lines.h"
#include "model/loader.h"
#include "model/loadflow.h"
#include "model/state.h"

float estimate_capacity(double flow_mw) {
  double c = std::ceil(std::fabs(flow_mw) * 1.5 / 10 - 1e-9) * 10;
  return static_cast<float>(c < 10 ? 10 : c);
}

std::string stored_bus_name(int file_number, const std::string& file_name) {
  std::string name = std::to_string(file_number);
  bool space = true;
  for (char c : utf8_text(trimmed(file_name))) {
    if (c == ' ') {
      space = true;
      continue;
    }
    if (space) name += ' ';
    space = false;
    name += c;
  }
  return utf8_prefix(name, NAME_LEN);
}

namespace {

int rounded(double v) { return std::fabs(v) < 1e9 ? static_cast<int>(std::lround(v)) : 0; }

void fill_bus(int i, const Dc_Bus& d) {
  Bus_Record& b = bus[i];
  const Case_Bus& f = d.file;
  b.number = d.number;
  std::string name = stored_bus_name(f.number, f.name);
  std::memcpy(b.name, name.c_str(), name.size() + 1);
  b.area = f.area;
  b.zone = f.zone;
  b.type = d.type;
  b.voltage = static_cast<float>(f.voltage);
  b.angle = static_cast<float>(f.angle);
  b.load_mw = static_cast<float>(d.load_mw);
  b.load_mvar = static_cast<float>(f.load_mvar);
  b.gen_mw = static_cast<float>(d.gen_mw);
  b.gen_mvar = static_cast<float>(f.gen_mvar);
  b.base_kv = static_cast<float>(f.base_kv);
  b.desired_volts = static_cast<float>(f.desired_volts);
  b.max_limit = static_cast<float>(f.max_limit);
  b.min_limit = static_cast<float>(f.min_limit);
  b.shunt_g = static_cast<float>(f.shunt_g);
  b.shunt_b = static_cast<float>(f.shunt_b);
  b.remote_bus = 0;  // file numbering; it would name the wrong bus here
}

void fill_branch(int k, const Dc_Branch& d) {
  Branch_Record& b = branch[k];
  const Case_Branch& f = d.file;
  b.tap_bus = d.from;
  b.z_bus = d.to;
  b.area = f.area;
  b.zone = f.zone;
  b.circuit = d.circuit;
  b.type = d.transformer ? (f.type > 0 ? f.type : 1) : 0;
  b.r = static_cast<float>(f.r);
  b.x = static_cast<float>(d.x);
  b.line_b = static_cast<float>(f.line_b);
  b.rating1 = rounded(f.rating1);
  b.rating2 = rounded(f.rating2);
  b.rating3 = rounded(f.rating3);
  b.control_bus = 0;  // file numbering, as remote_bus
  b.side = f.side;
  b.turns_ratio = static_cast<float>(f.ratio);
  b.phase_angle = static_cast<float>(f.shift_deg);
  b.min_tap = static_cast<float>(f.min_tap);
  b.max_tap = static_cast<float>(f.max_tap);
  b.step_size = static_cast<float>(f.step_size);
  b.min_limit = static_cast<float>(f.min_limit);
  b.max_limit = static_cast<float>(f.max_limit);
}

void run_hour(int h) {
  simulator(h);
  if (!loadflow_last_ok()) throw Import_Error("the DC load flow of the imported network failed (see above)");
}

}  // namespace

int fill_network_tables(const Dc_Network& net, const Day_Factors& day) {
  clear_network();
  size_network(static_cast<int>(net.buses.size()), static_cast<int>(net.branches.size()));
  for (int i = 0; i < bus_num; ++i) fill_bus(i, net.buses[i]);
  for (int k = 0; k < branch_num; ++k) fill_branch(k, net.branches[k]);

  // Each bus follows its area's factors where DAY.csv has them; an area of DAY.csv that the case
  // lacks is a mistake worth naming.
  std::map<int, Hour_Factors> by_area;
  for (int i = 0; i < bus_num; ++i) {
    int a = net.buses[i].file.area;
    if (!by_area.count(a)) by_area[a] = factors_of_area(day, a);
  }
  for (const auto& a : day.areas)
    if (!by_area.count(a.first))
      throw Import_Error(day.file + ": rows for area " + std::to_string(a.first) + ", which no bus of the case is in");
  for (int i = 0; i < bus_num; ++i) {
    const Hour_Factors& f = by_area[net.buses[i].file.area];
    // A DC line's scheduled transfer stays as it is every hour; the rest follows the factors.
    const double dc_load = net.buses[i].dc_load_mw, dc_gen = net.buses[i].dc_gen_mw;
    for (int h = 0; h < HOURS; ++h) {
      bus_dsp[i].load[h] = static_cast<float>((bus[i].load_mw - dc_load) * f.load[h] + dc_load);
      bus_dsp[i].gen[h] = static_cast<float>((bus[i].gen_mw - dc_gen) * f.gen[h] + dc_gen);
      if (!std::isfinite(bus_dsp[i].load[h]) || !std::isfinite(bus_dsp[i].gen[h]))
        throw Import_Error("bus " + std::to_string(net.buses[i].file.number) + " at hour " + std::to_string(h) +
                           ": its load or generation times the hour's factor is beyond what the tables hold");
    }
  }
  for (int h = 0; h < HOURS; ++h) run_hour(h);
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h)
      if (!std::isfinite(branch_dsp[k].flow[h]))
        throw Import_Error("branch " + std::to_string(net.branches[k].file.from) + "-" +
                           std::to_string(net.branches[k].file.to) + " at hour " + std::to_string(h) +
                           ": its flow is beyond what the tables hold");
  int estimated = 0;
  for (int k = 0; k < branch_num; ++k) {
    if (net.branches[k].rating > 0) {
      branch_dsp[k].capacity = static_cast<float>(net.branches[k].rating);
      continue;
    }
    float peak = 0;
    for (int h = 0; h < HOURS; ++h) peak = std::max(peak, branch_dsp[k].flow[h]);
    branch_dsp[k].capacity = estimate_capacity(peak);
    ++estimated;
  }
  for (int k = 0; k < branch_num; ++k) std::memset(branch_dsp[k].percent, 0, sizeof branch_dsp[k].percent);

  total_demand();  // as the loader totals them
  return estimated;
}
