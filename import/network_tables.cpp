// Filling the network tables from the imported case: records, capacities, the day and its flows.
#include "import/network_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "import/case_file.h"
#include "import/text_lines.h"
#include "model/day_balance.h"
#include "model/islands.h"
#include "model/loader.h"
#include "model/loadflow.h"
#include "model/state.h"

// The file's number, then its name with runs of blanks reduced to one: 12 and "NORTH   BUS" give
// "12 NORTH BUS". Starting with space set puts the blank after the number. A blank is written only
// ahead of a following character, so none trails. The result is cut to NAME_LEN.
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

// Magnitudes of 1e9 and more, and NaN, become 0, which keeps lround's result within an int.
int rounded(double v) { return std::fabs(v) < 1e9 ? static_cast<int>(std::lround(v)) : 0; }

// Number, type and the MW figures come from the converted network, the rest from the file's
// record. load_mw and gen_mw include the DC lines' shares, which fill_day takes out again.
void fill_bus(int i, const Dc_Bus& d) {
  Bus_Record& b = bus[i];
  const Case_Bus& f = d.file;
  b.number = d.number;
  std::string name = stored_bus_name(f.number, f.name);
  // One byte more than the name, for its terminating zero.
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

// Ends are the network's own bus numbers, counted from 1, not the file's; x is likewise the
// converted one, while r is the file's.
void fill_branch(int k, const Dc_Branch& d) {
  Branch_Record& b = branch[k];
  const Case_Branch& f = d.file;
  b.tap_bus = d.from;
  b.z_bus = d.to;
  b.area = f.area;
  b.zone = f.zone;
  b.circuit = d.circuit;
  // A transformer keeps the file's type if that is positive and otherwise gets 1, so a type above
  // 0 marks every transformer. Anything else gets 0.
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

// The load flow reports failure through loadflow_last_ok, not by throwing, so it is asked after
// each hour; the first failing hour ends the import.
void run_hour(int h) {
  simulator(h);
  if (!loadflow_last_ok()) throw Import_Error("the DC load flow of the imported network failed (see above)");
}

}  // namespace

namespace {

// Each bus's factors for every hour: its area's where DAY.csv has them; an area of DAY.csv that
// the case lacks is a mistake worth naming.
std::vector<const Hour_Factors*> factors_of_buses(const Dc_Network& net, const Day_Factors& day,
                                                  std::map<int, Hour_Factors>* by_area) {
  // Each area is worked out once, however many buses it has. The map starts empty, so afterwards
  // its keys are exactly the areas of the case, which the next check relies on.
  for (const Dc_Bus& b : net.buses)
    if (!by_area->count(b.file.area)) (*by_area)[b.file.area] = factors_of_area(day, b.file.area);
  for (const auto& a : day.areas)
    if (!by_area->count(a.first))
      throw Import_Error(day.file + ": rows for area " + std::to_string(a.first) + ", which no bus of the case is in");
  // Pointers into the map's values: std::map does not move its elements, but the caller must keep
  // the map alive as long as it uses them.
  std::vector<const Hour_Factors*> of_bus;
  for (const Dc_Bus& b : net.buses) of_bus.push_back(&by_area->at(b.file.area));
  return of_bus;
}

// The day's hourly columns, balanced per island and hour.
Day_Balance_Report fill_day(const Dc_Network& net, const Day_Factors& day) {
  // Owns the factors that the pointers below refer to, so it must outlive them.
  std::map<int, Hour_Factors> by_area;
  const std::vector<const Hour_Factors*> factors = factors_of_buses(net, day, &by_area);
  std::vector<int> tap, z;
  std::vector<double> x;
  table_branch_ends(&tap, &z, &x);
  std::vector<Balance_Bus> in(bus_num);
  Day_Balance_Report report;
  for (int i = 0; i < bus_num; ++i) {
    // A DC line's scheduled transfer stays as it is every hour; the rest follows the factors.
    const double dc_load = net.buses[i].dc_load_mw, dc_gen = net.buses[i].dc_gen_mw;
    // A table load of 80 MW with 30 from a DC line gives 50 that follow the factor and 30 fixed.
    in[i].load = bus[i].load_mw - dc_load;
    in[i].gen = bus[i].gen_mw - dc_gen;
    in[i].fixed_load = dc_load;
    in[i].fixed_gen = dc_gen;
    // Positive when load exceeds generation; the DC shares are included.
    report.base_mismatch += static_cast<double>(bus[i].load_mw) - bus[i].gen_mw;
  }
  const std::vector<int> island = island_numbers(bus_num, tap, z);
  for (int i = 0; i < bus_num; ++i) {
    in[i].island = island[i];
    report.islands = std::max(report.islands, island[i] + 1);
  }
  std::vector<double> load, gen;
  // Only the two factors change from hour to hour; the other inputs were set once above.
  for (int h = 0; h < HOURS; ++h) {
    for (int i = 0; i < bus_num; ++i) {
      in[i].load_factor = factors[i]->load[h];
      in[i].gen_factor = factors[i]->gen[h];
    }
    const Hour_Balance b = balance_hour(in, &load, &gen);
    report.generators = b.generators;
    // Compared by magnitude but stored with its sign; on a tie the earlier hour stays. A negative
    // largest_hour means that no hour has needed sharing so far.
    if (b.shared != 0 && (report.largest_hour < 0 || std::fabs(b.shared) > std::fabs(report.largest_shared))) {
      report.largest_shared = b.shared;
      report.largest_hour = h;
    }
    for (int i = 0; i < bus_num; ++i) {
      bus_dsp[i].load[h] = static_cast<float>(load[i]);
      bus_dsp[i].gen[h] = static_cast<float>(gen[i]);
      // Tested after the conversion to float, since a double such as 1e39 is finite but has no
      // finite float.
      if (!std::isfinite(bus_dsp[i].load[h]) || !std::isfinite(bus_dsp[i].gen[h]))
        throw Import_Error("bus " + std::to_string(net.buses[i].file.number) + " at hour " + std::to_string(h) +
                           ": its load or generation times the hour's factor is beyond what the tables hold");
    }
  }
  return report;
}

std::string mw_text(double mw) {
  char s[64];
  std::snprintf(s, sizeof s, "%.1f MW", std::fabs(mw) < 0.05 ? 0.0 : mw);  // no "-0.0"
  return s;
}

}  // namespace

// With no shared mismatch in any hour the text ends after the swing bus part. With three islands
// it reads "swing buses of its 3 islands".
std::string day_balance_summary(const Day_Balance_Report& d) {
  std::string s = "the file's own mismatch (load less generation, " + mw_text(d.base_mismatch) + ") on the swing bus" +
                  (d.islands > 1 ? "es of its " + std::to_string(d.islands) + " islands" : std::string()) +
                  ", following the hour's load";
  if (d.largest_hour < 0) return s;
  return s + "; beyond it " + std::to_string(d.generators) + (d.generators == 1 ? " generator" : " generators") +
         " share each hour's mismatch in proportion to their output" + (d.islands > 1 ? " within their island" : "") +
         " (at most " + mw_text(d.largest_shared) + ", hour " + std::to_string(d.largest_hour) + ")";
}

// Replaces whatever network the tables held. An Import_Error thrown on the way leaves them partly
// filled, as nothing is rolled back.
Filled_Tables fill_network_tables(const Dc_Network& net, const Day_Factors& day, Rating_Estimate estimate) {
  clear_network();
  size_network(static_cast<int>(net.buses.size()), static_cast<int>(net.branches.size()));
  for (int i = 0; i < bus_num; ++i) fill_bus(i, net.buses[i]);
  for (int k = 0; k < branch_num; ++k) fill_branch(k, net.branches[k]);

  Filled_Tables filled;
  // Needs the bus and branch records filled above, because the hourly columns are scaled from
  // them.
  filled.day = fill_day(net, day);
  for (int h = 0; h < HOURS; ++h) run_hour(h);
  // All hours are run before the flows are checked and the capacities set, because a capacity
  // estimate is given the branch's peak over the whole day.
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h)
      if (!std::isfinite(branch_dsp[k].flow[h]))
        throw Import_Error("branch " + std::to_string(net.branches[k].file.from) + "-" +
                           std::to_string(net.branches[k].file.to) + " at hour " + std::to_string(h) +
                           ": its flow is beyond what the tables hold");
  filled.capacities.branches = branch_num;
  for (int k = 0; k < branch_num; ++k) {
    const Dc_Branch& d = net.branches[k];
    float peak = 0;
    for (int h = 0; h < HOURS; ++h) peak = std::max(peak, branch_dsp[k].flow[h]);
    // from and to count from 1, the buses vector from 0.
    const Branch_Capacity c = branch_capacity(d, net.buses[d.from - 1].file.base_kv, net.buses[d.to - 1].file.base_kv,
                                              peak, estimate);
    branch_dsp[k].capacity = static_cast<float>(c.mva);
    // Counts the branches by where their capacity came from; the enum value is the index.
    ++filled.capacities.from[static_cast<int>(c.from)];
  }
  for (int k = 0; k < branch_num; ++k) std::memset(branch_dsp[k].percent, 0, sizeof branch_dsp[k].percent);

  total_demand();  // as the loader totals them
  return filled;
}
