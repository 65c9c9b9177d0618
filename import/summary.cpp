// Summary line of an import.
#include "import/summary.h"

#include <vector>

namespace {

// Builds the import's summary as one line without a line end, by appending clauses to a string in
// a fixed order. The format and sizes, the bus numbering, the dropped and ignored lists, the
// capacities and the day are written every time; the other clauses appear only when their counter
// is set or, for islands, above one. One helper pairs a number with its singular or plural words,
// the other turns a list into comma-separated text. The network is only read, so the clauses
// depend on each other just by their order.
std::string count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// An empty list gives "none", so a heading such as "dropped: " is never left without words after
// it.
std::string joined(const std::vector<std::string>& parts) {
  std::string s;
  for (size_t i = 0; i < parts.size(); ++i) s += (i ? ", " : "") + parts[i];
  return s.empty() ? "none" : s;
}

}  // namespace

std::string import_summary(const Dc_Network& net, const Capacity_Counts& capacities, Rating_Estimate estimate,
                           const std::string& profile) {
  int transformers = 0;
  // The flag is added up rather than tested, so the total is right only while it holds 0 or 1.
  for (const Dc_Branch& b : net.branches) transformers += b.transformer;
  std::string s = net.format + ": " + count(static_cast<int>(net.buses.size()), "bus", "buses") + ", " +
                  count(static_cast<int>(net.branches.size()), "branch", "branches") + " (" +
                  count(transformers, "transformer", "transformers") +
                  (net.phase_shifters ? ", " + count(net.phase_shifters, "phase shifter", "phase shifters") : "") + "), " +
                  count(net.generators, "generator", "generators") + "; ";
  s += net.renumbered ? "renumbered with swing bus " + std::to_string(net.swing_file_number) +
                            " as bus 1 (each name starts with the file's bus number)"
                      : "bus numbers kept (swing bus 1)";
  // swing_file_number comes first and at most five of island_swing_buses follow, so with seven
  // entries there the brackets hold six numbers and then "...".
  if (net.islands > 1) {
    std::string swings;
    for (size_t i = 0; i < net.island_swing_buses.size() && i < 5; ++i)
      swings += ", " + std::to_string(net.island_swing_buses[i]);
    if (net.island_swing_buses.size() > 5) swings += ", ...";
    s += "; " + std::to_string(net.islands) + " islands, each solved on its own swing bus (" +
         std::to_string(net.swing_file_number) + swings + ")";
  }
  // The reasons are gathered first because joined places the commas: a zero counter adds no entry,
  // and no separator is left behind.
  std::vector<std::string> dropped;
  if (net.branches_out_of_service) dropped.push_back(count(net.branches_out_of_service, "branch out of service", "branches out of service"));
  if (net.branches_to_isolated) dropped.push_back(count(net.branches_to_isolated, "branch to an isolated bus", "branches to isolated buses"));
  if (net.branches_self_loop) dropped.push_back(count(net.branches_self_loop, "branch from a bus to itself", "branches from a bus to itself"));
  // The count is of all isolated buses though at most five are listed: seven give "7 isolated
  // buses (3 8 9 12 15 ...)". Spaces part the numbers, as commas already part the reasons.
  if (!net.buses_isolated.empty()) {
    std::string list;
    for (size_t i = 0; i < net.buses_isolated.size() && i < 5; ++i)
      list += (i ? " " : "") + std::to_string(net.buses_isolated[i]);
    if (net.buses_isolated.size() > 5) list += " ...";
    dropped.push_back(count(static_cast<int>(net.buses_isolated.size()), "isolated bus", "isolated buses") + " (" + list + ")");
  }
  if (net.generators_out) dropped.push_back(count(net.generators_out, "generator out of service", "generators out of service"));
  if (net.loads_out) dropped.push_back(count(net.loads_out, "load out of service", "loads out of service"));
  if (net.dc_lines_out) dropped.push_back(count(net.dc_lines_out, "DC line blocked or out of service", "DC lines blocked or out of service"));
  if (net.dc_lines_isolated) dropped.push_back(count(net.dc_lines_isolated, "DC line at an isolated bus", "DC lines at isolated buses"));
  if (net.generators_isolated) dropped.push_back(count(net.generators_isolated, "generator at an isolated bus", "generators at isolated buses"));
  s += "; dropped: " + joined(dropped);
  if (net.dc_lines)
    s += "; " + count(net.dc_lines, "DC line", "DC lines") +
         " as load at the sending bus and generation at the receiving bus, the same every hour";
  // A CDF branch's final angle is a phase shift the flow takes; MATPOWER's CDF converter reads no
  // such column, so a user comparing with it sees other flows.
  if (net.format == "IEEE CDF" && net.phase_shifters)
    s += "; the final angle (columns 84-90) of " + count(net.phase_shifters, "phase shifter", "phase shifters") +
         " taken into the flow (MATPOWER's CDF converter leaves it out, so its flows of this file differ)";
  if (net.zero_ratios)
    s += "; " + count(net.zero_ratios, "winding ratio", "winding ratios") + " written as 0 taken as 1 (nominal)";
  s += "; " + capacity_summary(capacities, estimate);
  if (net.unknown_kv) s += "; no base kV at " + count(net.unknown_kv, "bus", "buses") + " (first voltage level)";
  if (net.negative_kv)
    s += "; negative base kV at " + count(net.negative_kv, "bus", "buses") + " (first voltage level)";
  if (net.negative_generation)
    s += "; negative generation taken as load at " + count(net.negative_generation, "bus", "buses");
  // The whole phrase is passed as the noun, since its end changes with the number too ("a
  // generator bus", "generator buses").
  if (net.extra_swing_buses)
    s += "; " + count(net.extra_swing_buses, "more swing bus taken as a generator bus", "more swing buses taken as generator buses");
  if (!net.skipped.empty()) s += "; not read (not needed by the DC flow): " + joined(net.skipped);
  // A copy, as net is const and entries of this function's own are added. The last one is added
  // unconditionally, so this list never reads "none".
  std::vector<std::string> ignored = net.left_out;
  if (net.charged_lines) ignored.push_back("line charging of " + count(net.charged_lines, "branch", "branches"));
  ignored.push_back("resistances, reactive power and voltages");
  s += "; ignored by the DC flow: " + joined(ignored);
  s += "; day: " + profile;
  return s;
}
