/*
 * Runs a case through reading, the DC model, the day's tables and layout, all of which work on the
 * global network tables, then keeps a copy of those tables per bus count. Every successful call,
 * the first included, ends by copying the kept tables back into the globals. A failed import keeps
 * nothing, so the next call tries again.
 */
#include "bench/diagram/case_network.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "import/case_file.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/layout.h"
#include "import/network_tables.h"
#include "import/synthetic_case.h"
#include "model/state.h"
#include "model/symbol_scale.h"

namespace {

struct Tables {
  std::vector<Bus_Record> bus;
  std::vector<Bus_Graphic> Gbus;
  std::vector<Bus_Hourly> bus_dsp;
  std::vector<Branch_Record> branch;
  std::vector<Branch_Graphic> Gbranch;
  std::vector<Branch_Hourly> branch_dsp;
  int bus_num = 0, branch_num = 0;
};

// Every count but 2383 gets the 13,659-bus synthetic case, so a call with 500 would keep that
// network under the key 500.
std::string case_text(int buses) {
  if (buses != 2383) return synthetic_matpower_case(13659, 20467);
  const char* dir = std::getenv("GRIDDAY_CASES");
  const std::string path = std::string(dir ? dir : GRIDDAY_DEFAULT_CASES) + "/case2383wp.m";
  std::ifstream in(path);
  if (!in) throw Import_Error(path + ": cannot be read (GRIDDAY_CASES names the folder)");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

bool load_case_network(int buses) {
  static std::map<int, Tables> kept;
  auto it = kept.find(buses);
  if (it == kept.end()) {
    try {
      reset_state();
      fill_network_tables(build_dc_network(read_case(case_text(buses))), builtin_day());
      std::string error;
      if (!layout_network(&error, nullptr, "gridday-bench-draw")) throw Import_Error(error);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "network of %d buses: %s\n", buses, e.what());
      return false;
    }
    // The braces fill Tables by position, so this order must match its fields. The copy stays as
    // imported when set_scene_state overwrites the loadings in the globals.
    it = kept.emplace(buses, Tables{bus, Gbus, bus_dsp, branch, Gbranch, branch_dsp, bus_num, branch_num}).first;
  }
  reset_state();
  const Tables& t = it->second;
  bus = t.bus;
  Gbus = t.Gbus;
  bus_dsp = t.bus_dsp;
  branch = t.branch;
  Gbranch = t.Gbranch;
  branch_dsp = t.branch_dsp;
  bus_num = t.bus_num;
  branch_num = t.branch_num;
  update_symbol_scale();  // as the viewer draws the network
  return true;
}
