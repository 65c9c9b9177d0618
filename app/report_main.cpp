// gridday-report: loads the network, computes the day and prints it as CSV on stdout.
//
//   gridday-report [-q] [hours]  hour,demand_mw,mean_loading_pct,max_loading_pct (24 rows)
//   gridday-report flows        branch,hour,from_bus,to_bus,flow_mw,percent,flow_mw_signed,capacity_estimated
//   gridday-report n1           branch,hour,from_bus,to_bus,base_pct,worst_pct,worst_outage,capacity_estimated
//   gridday-report n1-islanding branch,from_bus,to_bus (outages that split the network)
//   gridday-report stress       one row per branch, worst first, ending in capacity_estimated; the
//                               critical hour on stderr
// Progress lines go to stderr so stdout holds only the table.
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "model/loader.h"
#include "model/progress.h"
#include "model/startup.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/stress.h"

namespace {

void print_hours() {
  std::printf("hour,demand_mw,mean_loading_pct,max_loading_pct\n");
  for (int h = 0; h < HOURS; ++h)
    std::printf("%d,%.9g,%.9g,%.9g\n", h, demanda_L[h], carregamento_perc[h], max_carregamento_perc[h]);
}

// 1 when branch k's capacity is an estimate, 0 when it is a rating or there is none: the row
// has a capacity but no rating (rating1 0), as gridday-import writes a branch its case file gave
// no rating. A loading against such a capacity says how far the branch is from its own peak.
int capacity_estimated(int k) { return branch[k].rating1 <= 0 && branch_dsp[k].capacity > 0; }

void print_flows() {
  std::printf("branch,hour,from_bus,to_bus,flow_mw,percent,flow_mw_signed,capacity_estimated\n");
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h)
      std::printf("%d,%d,%d,%d,%.9g,%.9g,%.9g,%d\n", k, h, branch[k].tap_bus, branch[k].z_bus,
                  branch_dsp[k].flow[h], branch_dsp[k].percent[h], branch_dsp[k].flow_signed[h],
                  capacity_estimated(k));
}

// An outage as a CSV field and its comma: its branch index, or nothing.
void print_outage(int k) {
  if (k >= 0)
    std::printf("%d,", k);
  else
    std::printf(",");
}

void print_n1() {
  n1_update();
  std::printf("branch,hour,from_bus,to_bus,base_pct,worst_pct,worst_outage,capacity_estimated\n");
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h) {
      std::printf("%d,%d,%d,%d,%.9g,%.9g,", k, h, branch[k].tap_bus, branch[k].z_bus, branch_dsp[k].percent[h],
                  n1_dsp[k].worst_percent[h]);
      print_outage(n1_dsp[k].worst_outage[h]);
      std::printf("%d\n", capacity_estimated(k));
    }
}

void print_islanding() {
  n1_update();
  std::printf("branch,from_bus,to_bus\n");
  for (int k = 0; k < branch_num; ++k)
    if (n1_islanding[k]) std::printf("%d,%d,%d\n", k, branch[k].tap_bus, branch[k].z_bus);
}

void print_stress() {
  std::printf("branch,from_bus,to_bus,peak_pct,peak_hour,hours_over_70,n1_peak_pct,n1_peak_hour,n1_worst_outage,"
              "capacity_estimated\n");
  for (const Stress_Row& r : stress_ranking()) {
    std::printf("%d,%d,%d,%.9g,%d,%d,%.9g,%d,", r.branch, branch[r.branch].tap_bus, branch[r.branch].z_bus,
                r.peak_pct, r.peak_hour, r.hours_over, r.n1_peak_pct, r.n1_peak_hour);
    print_outage(r.n1_worst_outage);
    std::printf("%d\n", capacity_estimated(r.branch));
  }
  Critical_Hour c = critical_hour();
  if (c.hour >= 0)
    std::fprintf(stderr, "critical hour: %d (highest loading %.4g %% base, %.4g %% N-1)\n", c.hour, c.base_pct,
                 c.n1_pct);
}

struct Table {
  const char* name;
  void (*print)();
};
const Table tables[] = {{"hours", print_hours},    {"flows", print_flows},   {"n1", print_n1},
                        {"n1-islanding", print_islanding}, {"stress", print_stress}};

// The command line: its options write into *settings.
struct Settings {
  bool quiet = false;
};

cli::Program command_line(Settings* settings) {
  return {
    "gridday-report", "[TABLE]",
    "Loads the network from the database, computes the day and prints TABLE as CSV on stdout;\n"
    "progress lines and messages go to stderr.",
    "Tables:\n"
    "  hours         demand and mean/max branch loading of each hour (default)\n"
    "  flows         flow and loading of every branch at every hour\n"
    "  n1            worst loading of every branch at every hour after any single outage\n"
    "  n1-islanding  the branches whose outage splits the network\n"
    "  stress        the day's critical branches, worst first; the critical hour on stderr\n"
    "flows, n1 and stress end in capacity_estimated: 1 where the branch has no rating and its capacity\n"
    "is an estimate (gridday-import's, from the branch's own peak), 0 where it is a rating or there is none.\n"
    "\n"
    "The database settings come from GRIDDAY_DB_* or ~/.my.cnf, the day from GRIDDAY_PROFILE.",
    0, 1,
    {cli::quiet_flag(&settings->quiet)}};
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  const cli::Program program = command_line(&settings);
  std::vector<std::string> words;
  if (std::optional<int> status = cli::parse(program, argc, argv, &words)) return *status;

  const Table* table = &tables[0];
  if (!words.empty()) {
    table = nullptr;
    for (const Table& t : tables)
      if (words[0] == t.name) table = &t;
    if (!table)
      return cli::usage_error(program, "unknown table '" + words[0] + "' (hours, flows, n1, n1-islanding, stress)");
  }

  loader_out = stderr;
  quiet_progress = settings.quiet;
  if (!load_network_and_day()) return 1;
  // The database client library ignores SIGPIPE; a reader that stops reading (head) ends the
  // report as it ends cat: at once and without a word.
  std::signal(SIGPIPE, SIG_DFL);
  table->print();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("gridday-report: writing the report");
    return 1;
  }
  return 0;
}
