// Loads the network and computes the day, refusing a network the load flow cannot solve.
#include "model/startup.h"

#include <cstdio>
#include <string>
#include <vector>

#include "model/day_check.h"
#include "model/loader.h"
#include "model/loadflow.h"
#include "model/network_check.h"
#include "model/profile.h"
#include "model/state.h"
#include "model/symbol_scale.h"

bool load_network_and_day() {
  std::string setting_error;
  if (!profile_source_from_env(&setting_error)) {
    std::fprintf(stderr, "gridday: %s\n", setting_error.c_str());
    return false;
  }
  Database_Read();
  if (!loader_failure().empty()) {
    // The loader may already have printed its failure; it is printed here only if not, and the
    // start fails either way.
    if (!loader_failure_said()) std::fprintf(stderr, "gridday: %s\n", loader_failure().c_str());
    return false;
  }
  // Must come before start_data: the builtin profile overwrites bus_dsp with scaled values, and
  // the stored profile copies these kept rows back, which without this call would all be zero.
  keep_stored_hours();
  update_symbol_scale();
  // Checked before any load flow runs, and every problem is listed at once rather than only the
  // first.
  std::vector<std::string> problems = network_problems();
  if (!problems.empty()) {
    std::fprintf(stderr, "gridday: the network in database quorvandel cannot be computed:\n");
    for (const std::string& p : problems) std::fprintf(stderr, "  %s\n", p.c_str());
    return false;
  }
  start_data();
  bool computed = loadflow_last_ok();
  if (!computed) {
    std::fprintf(stderr, "gridday: the load flow failed for this network (see above).\n");
    return false;
  }
  std::string overflow = day_overflow();
  if (!overflow.empty()) {
    std::fprintf(stderr, "gridday: the day cannot be shown: %s\n", overflow.c_str());
    return false;
  }
  return true;
}
