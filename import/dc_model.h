// The case as gridday's DC model: kept buses renumbered (swing bus first), branch reactances with
// their tap ratios, injections, voltage levels, and what was dropped or ignored on the way.
#pragma once

#include <string>
#include <vector>

#include "import/case_file.h"

struct Dc_Bus {
  Case_Bus file;        // as read
  int number = 0;       // in gridday: 1 is the swing bus
  int type = 0;         // 3 swing, 2 generator, 0/1 load
  double load_mw = 0;   // the file's load plus the shunt conductance's MW at 1 p.u.
  double gen_mw = 0;    // sum of in-service generators, plus what DC lines bring in
  double dc_load_mw = 0;  // of load_mw: sent away by DC lines
  double dc_gen_mw = 0;   // of gen_mw: brought in by DC lines
  int level = 1;        // voltage level class 1..3
};

struct Dc_Branch {
  Case_Branch file;
  int from = 0, to = 0;     // gridday bus numbers
  double x = 0;             // reactance with the tap ratio in it, per unit on 100 MVA
  bool transformer = false;
  int circuit = 1;          // voltage level class: the lower-voltage side
  double rating = 0;        // the file's rating, MVA; 0 when none
};

struct Dc_Network {
  std::string format;
  double base_mva = 100;
  std::vector<Dc_Bus> buses;        // in gridday order: buses[i].number == i + 1
  std::vector<Dc_Branch> branches;  // in file order, less the dropped ones
  int swing_file_number = 0;
  bool renumbered = false;
  int generators = 0;
  // Dropped, with why.
  int branches_out_of_service = 0;
  int branches_to_isolated = 0;  // touching a bus the file marks isolated (type 4)
  int branches_self_loop = 0;
  std::vector<int> buses_isolated;  // file numbers
  int generators_out = 0;
  int loads_out = 0;                   // out of service (RAW)
  std::vector<std::string> skipped;    // RAW sections the DC model does not need, counted
  std::vector<std::string> left_out;   // RAW equipment a DC flow of the file leaves out, counted
  int generators_isolated = 0;
  int extra_swing_buses = 0;  // swing buses after the first of their island, kept as generator buses
  int islands = 1;            // parts joined by no branch in service, each solved on its own swing bus
  std::vector<int> island_swing_buses;  // file numbers of the swing buses of the islands after bus 1's
  int negative_generation = 0;  // buses whose negative generation became load
  int phase_shifters = 0;  // branches with a phase shift (the DC flow takes it as a pair of injections)
  int dc_lines = 0;           // in service, as load at the sending and generation at the receiving bus
  int dc_lines_out = 0;       // blocked or out of service, dropped
  int dc_lines_isolated = 0;  // with an end at a dropped (isolated) bus, dropped
  int zero_ratios = 0;        // RAW winding ratios written as 0, taken as nominal
  // Ignored by the DC flow.
  int charged_lines = 0;
  int unknown_kv = 0;   // buses without a base kV (0), put at the first level
  int negative_kv = 0;  // buses with a negative base kV, put at the first level
};

// Turns the case into the DC model; throws Import_Error for what cannot be computed: a branch to a
// missing bus, a zero reactance, no swing bus, an island (buses joined by branches in service)
// without one.
Dc_Network build_dc_network(const Case_File& file);

// Voltage level class of a base kV: 1 at 100 kV and above, 2 from 30 kV, 3 below; 1 when unknown (0).
int level_of_kv(double kv);
