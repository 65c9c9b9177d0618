// Checks the loaded tables for what would make the load flow fail or read out of bounds.
#include "model/network_check.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "model/columns.h"
#include "model/islands.h"
#include "model/loader.h"
#include "model/state.h"

namespace {

// The format attribute makes GCC and Clang check each call's arguments against its format string;
// it sits on a separate declaration because GCC does not accept it after the declarator of a
// definition.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Builds the message in a fixed buffer, so anything past 511 characters is dropped. Callers keep
// the variable parts short: bus_ranges stops naming after kNamedBuses buses, and reactance_text
// quotes at most 40 bytes.
std::string format(const char* fmt, ...) {
  char text[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  return text;
}

bool end_in_range(int bus_number) { return bus_number >= 1 && bus_number <= bus_num; }

// Branch flows divide by x, so zero, NaN and the infinities are all refused; a negative reactance
// is accepted.
bool usable_reactance(float x) { return std::isfinite(x) && x != 0.0f; }

// Buses an island message names before it only counts the rest.
constexpr int kNamedBuses = 20;

// "3, 7-9, 12": bus numbers of the flagged indices, runs folded; after the first kNamedBuses
// buses, " and N more".
std::string bus_ranges(const std::vector<char>& flagged) {
  std::string text;
  int n = static_cast<int>(flagged.size());
  int named = 0, more = 0;
  for (int i = 0; i < n;) {
    if (!flagged[i]) { ++i; continue; }
    int j = i;
    while (j + 1 < n && flagged[j + 1]) ++j;
    if (named < kNamedBuses) {
      // With 18 buses already named and a run at indices 4..10, j becomes min(10, 4 + 2 - 1) = 5:
      // "5-6" is written and named reaches 20.
      j = std::min(j, i + (kNamedBuses - named) - 1);  // a long run is cut where the names end
      if (!text.empty()) text += ", ";
      text += j == i ? format("%d", i + 1) : format("%d-%d", i + 1, j + 1);
      named += j - i + 1;
    } else {
      more += j - i + 1;
    }
    // Resumes after j, not after the whole run, so the part cut off above comes round again as a
    // run of its own and is added to more (indices 6..10 in that example, 5 buses).
    i = j + 1;
  }
  if (more > 0) text += format(" and %d more", more);
  return text;
}

void find_islands(std::vector<std::string>& problems) {
  const std::vector<char>& unreached = table_island_references().unreferenced;
  const int cut_off = static_cast<int>(std::count(unreached.begin(), unreached.end(), 1));
  if (cut_off > 0)
    problems.push_back(format("%d of %d buses have no path of branches to bus 1 and no swing bus (type 3) in their "
                              "island: %s", cut_off, bus_num, bus_ranges(unreached).c_str()));
}

}  // namespace

// Clamps both counts to the rows really held, so a negative or too large count cannot index past
// the tables.
Island_References table_island_references() {
  const int n = std::max(0, std::min(bus_num, bus_rows()));
  const int m = std::max(0, std::min(branch_num, branch_rows()));
  // A skipped branch keeps -1 at both ends instead of being removed, so position k still means
  // branch k.
  std::vector<int> tap(m, -1), z(m, -1);
  for (int k = 0; k < m; ++k) {
    const Branch_Record& b = branch[k];
    if (!end_in_range(b.tap_bus) || !end_in_range(b.z_bus) || !usable_reactance(b.x)) continue;
    tap[k] = b.tap_bus - 1;
    z[k] = b.z_bus - 1;
  }
  std::vector<char> swing(n);
  for (int i = 0; i < n; ++i) swing[i] = bus[i].type == 3;
  return find_island_references(n, tap, z, swing);
}

// An empty result is what lets the load flow build B: table_branch_ends and flows_of_hour then use
// the bus numbers as indices without checking them again.
std::vector<std::string> topology_problems() {
  std::vector<std::string> problems;
  // A bad count ends the check at once, since the loops below index the tables up to these counts.
  if (bus_num <= 0 || bus_num > bus_rows()) {
    problems.push_back(bus_num <= 0 ? "no buses were loaded (table 176_BUS is empty or could not be read)"
                                    : format("bus count %d is beyond the %d rows the tables hold", bus_num, bus_rows()));
    return problems;
  }
  if (branch_num <= 0 || branch_num > branch_rows()) {
    problems.push_back(branch_num <= 0
                           ? "no branches were loaded (table 176_BRANCH is empty or could not be read)"
                           : format("branch count %d is beyond the %d rows the tables hold", branch_num,
                                    branch_rows()));
    return problems;
  }
  // One branch can add up to three problems, one for each end and one for its reactance.
  for (int k = 0; k < branch_num; ++k) {
    const Branch_Record& b = branch[k];
    if (!end_in_range(b.tap_bus))
      problems.push_back(format("176_BRANCH row %d (branch %d): tap_bus (column %d) is %d, outside 1..%d", k + 1, k,
                                branch_col::tap_bus, b.tap_bus, bus_num));
    if (!end_in_range(b.z_bus))
      problems.push_back(format("176_BRANCH row %d (branch %d): z_bus (column %d) is %d, outside 1..%d", k + 1, k,
                                branch_col::z_bus, b.z_bus, bus_num));
    // A cell without a number was read as 0, so its text is looked up only while x is still 0; a
    // reactance changed since loading is judged by its present value.
    const char* text = b.x == 0 ? reactance_text(k) : nullptr;
    if (text)
      problems.push_back(format("176_BRANCH row %d (branch %d): reactance x (column %d) is \"%s\", not a number; "
                                "it must be a non-zero finite number", k + 1, k, branch_col::x, text));
    else if (!usable_reactance(b.x))
      problems.push_back(format("176_BRANCH row %d (branch %d): reactance x (column %d) is %.9g; it must be a "
                                "non-zero finite number", k + 1, k, branch_col::x, b.x));
  }
  // Runs even after bad branches were reported. Those join nothing, so a bus whose only branch has
  // x = 0 can be listed here as cut off too.
  find_islands(problems);
  return problems;
}

// Adds the non-finite loads, generations and capacities to the topology problems. The simulator
// asks only for topology_problems, so these extra findings do not stop it by themselves.
std::vector<std::string> network_problems() {
  std::vector<std::string> problems = topology_problems();
  // topology_problems reports a bad count only as a message, so the counts are tested again before
  // the loops rely on them.
  if (bus_num <= 0 || bus_num > bus_rows() || branch_num <= 0 || branch_num > branch_rows()) return problems;
  for (int i = 0; i < bus_num; ++i) {
    if (!std::isfinite(bus[i].load_mw))
      problems.push_back(format("176_BUS row %d (bus %d): load_mw (column %d) is %.9g", i + 1, i + 1,
                                bus_col::load_mw, bus[i].load_mw));
    if (!std::isfinite(bus[i].gen_mw))
      problems.push_back(format("176_BUS row %d (bus %d): gen_mw (column %d) is %.9g", i + 1, i + 1,
                                bus_col::gen_mw, bus[i].gen_mw));
    for (int h = 0; h < HOURS; ++h)
      if (!std::isfinite(bus_dsp[i].load[h]))
        problems.push_back(format("176_BUS row %d (bus %d): load of hour %d (column %d) is %.9g", i + 1, i + 1, h,
                                  bus_col::load_of_hour(h), bus_dsp[i].load[h]));
    // With the stored profile the hourly generation enters the load flow as it is.
    for (int h = 0; h < HOURS; ++h)
      if (!std::isfinite(bus_dsp[i].gen[h]))
        problems.push_back(format("176_BUS row %d (bus %d): generation of hour %d (column %d) is %.9g", i + 1,
                                  i + 1, h, bus_col::gen_of_hour(h), bus_dsp[i].gen[h]));
  }
  // The loader turns capacities of 0 or less into 0, but strtod also accepts "nan" and "inf", and
  // neither is caught by that comparison.
  for (int k = 0; k < branch_num; ++k)
    if (!std::isfinite(branch_dsp[k].capacity))
      problems.push_back(format("176_BRANCH row %d (branch %d): capacity (column %d) is %.9g", k + 1, k,
                                branch_col::capacity,
                                branch_dsp[k].capacity));
  return problems;
}
