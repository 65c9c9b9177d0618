// gridday-report: loads the network, computes the day and prints it as CSV on stdout.
//
//   gridday-report [-q] [hours]  hour,demand_mw,mean_loading_pct,max_loading_pct (24 rows)
//   gridday-report flows        branch,hour,from_bus,to_bus,flow_mw,percent,flow_mw_signed,capacity_estimated
//   gridday-report n1           branch,hour,from_bus,to_bus,base_pct,worst_pct,worst_outage,capacity_estimated
//   gridday-report n1-islanding branch,from_bus,to_bus (outages that split the network)
//   gridday-report stress       one row per branch, worst first, ending in capacity_estimated; the
//                               critical hour on stderr
// Progress lines go to stderr so stdout holds only the table. Ctrl+C ends it with status 130, and
// never in the middle of a row; so does memory running out, with status 1 and a message saying
// what it ran out for.
#include <csignal>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/report_output.h"
#include "cli/command_line.h"
#include "model/loader.h"
#include "model/progress.h"
#include "model/work_progress.h"
#include "model/startup.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_screen.h"
#include "security/stress.h"

namespace {

void print_hours() {
  csv("hour,demand_mw,mean_loading_pct,max_loading_pct\n");
  for (int h = 0; h < HOURS; ++h)
    csv("%d,%.9g,%.9g,%.9g\n", h, demanda_L[h], carregamento_perc[h], max_carregamento_perc[h]);
}

// 1 when branch k's capacity is an estimate, 0 when it is a rating or there is none: the row
// has a capacity but no rating (rating1 0), as gridday-import writes a branch its case file gave
// no rating. A loading against such a capacity says how far the branch is from its own peak.
int capacity_estimated(int k) { return branch[k].rating1 <= 0 && branch_dsp[k].capacity > 0; }

void print_flows() {
  csv("branch,hour,from_bus,to_bus,flow_mw,percent,flow_mw_signed,capacity_estimated\n");
  // Field by field: at 20,000 branches the table has 480,000 lines.
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h) {
      const Branch_Hourly& d = branch_dsp[k];
      csv_field(long(k)), csv_comma(), csv_field(long(h)), csv_comma();
      csv_field(long(branch[k].tap_bus)), csv_comma(), csv_field(long(branch[k].z_bus)), csv_comma();
      csv_field(d.flow[h]), csv_comma(), csv_field(d.percent[h]), csv_comma(), csv_field(d.flow_signed[h]), csv_comma();
      csv_field(long(capacity_estimated(k))), csv_end_line();
    }
}

// An outage as a CSV field and its comma: its branch index, or nothing.
void print_outage(int k) {
  if (k >= 0)
    csv("%d,", k);
  else
    csv(",");
}

// What stops the report with status 1; the message says why.
struct Report_Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The N-1 screening of every hour, with progress lines when it takes long.
void screen_n1() {
  std::vector<int> hours = n1_stale_hours();
  try {
    N1_Inputs in;
    if (!hours.empty() && n1_inputs(hours, in)) {
      Work_Progress meter("gridday-report", "N-1 screening of " + std::to_string(in.tap.size()) + " outages",
                          quiet_progress ? nullptr : stderr);
      N1_Control control;
      control.progress = [&meter](double done) { meter.update(done); };
      N1_Screened screened;
      if (n1_screen(in, screened, control)) n1_store(in, screened);
      meter.finish();
    }
    n1_update();  // what is left: the base case of a network that cannot be screened
  } catch (const std::bad_alloc&) {
    throw Report_Failure("out of memory: the N-1 screening of " + std::to_string(branch_num) + " branches over " +
                         std::to_string(hours.size()) + " hours needs more memory than this process may use");
  }
}

void print_n1() {
  screen_n1();
  csv("branch,hour,from_bus,to_bus,base_pct,worst_pct,worst_outage,capacity_estimated\n");
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h) {
      csv("%d,%d,%d,%d,%.9g,%.9g,", k, h, branch[k].tap_bus, branch[k].z_bus, branch_dsp[k].percent[h],
                  n1_dsp[k].worst_percent[h]);
      print_outage(n1_dsp[k].worst_outage[h]);
      csv("%d\n", capacity_estimated(k));
    }
}

void print_islanding() {
  screen_n1();
  csv("branch,from_bus,to_bus\n");
  for (int k = 0; k < branch_num; ++k)
    if (n1_islanding[k]) csv("%d,%d,%d\n", k, branch[k].tap_bus, branch[k].z_bus);
}

void print_stress() {
  screen_n1();
  csv("branch,from_bus,to_bus,peak_pct,peak_hour,hours_over_70,n1_peak_pct,n1_peak_hour,n1_worst_outage,"
              "capacity_estimated\n");
  for (const Stress_Row& r : stress_ranking()) {
    csv("%d,%d,%d,%.9g,%d,%d,%.9g,%d,", r.branch, branch[r.branch].tap_bus, branch[r.branch].z_bus,
                r.peak_pct, r.peak_hour, r.hours_over, r.n1_peak_pct, r.n1_peak_hour);
    print_outage(r.n1_worst_outage);
    csv("%d\n", capacity_estimated(r.branch));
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

  catch_interrupt();
  loader_out = stderr;
  quiet_progress = settings.quiet;
  // Out of memory anywhere: a message and status 1; stdout holds whole lines only (what is not
  // yet written is dropped).
  try {
    if (!load_network_and_day()) return 1;
    // The database client library ignores SIGPIPE; a reader that stops reading (head) ends the
    // report as it ends cat: at once and without a word.
    std::signal(SIGPIPE, SIG_DFL);
    table->print();
  } catch (const Report_Failure& e) {
    std::fprintf(stderr, "gridday-report: %s\n", e.what());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "gridday-report: out of memory (%s table)\n", table->name);
    return 1;
  }
  if (!csv_flush()) {
    std::perror("gridday-report: writing the report");
    return 1;
  }
  return 0;
}
