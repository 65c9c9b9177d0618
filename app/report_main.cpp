// gridday-report: loads the network, computes the day and prints it as CSV on stdout.
//
//   gridday-report [-q] [hours]  hour,demand_mw,mean_loading_pct,max_loading_pct (24 rows)
//   gridday-report flows        branch,hour,from_bus,to_bus,flow_mw,percent,flow_mw_signed,capacity_estimated
//   gridday-report n1           branch,hour,from_bus,to_bus,base_pct,worst_pct,worst_outage,capacity_estimated
//   gridday-report n1-islanding branch,from_bus,to_bus (outages that split the network)
//   gridday-report stress       one row per branch, worst first, ending in capacity_estimated; the
//                               critical hour on stderr
//   gridday-report year --profile=YEAR.csv [--days=FROM..TO] [--slice]
//                               the year's figures per branch (app/report_year.h), or a slice of them
//   gridday-report days --profile=YEAR.csv [--days=FROM..TO]   each day's worst loading
//   gridday-report merge [--days=FROM..TO] SLICE...              slices into the year's table
// Progress lines go to stderr so stdout holds only the table. Ctrl+C ends it with status 130, and
// never in the middle of a row.
#include <csignal>
#include <functional>
#include <new>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/report_output.h"
#include "app/report_year.h"
#include "cli/command_line.h"
#include "model/capacities.h"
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

// 1 when branch k's capacity is an estimate (model/capacities.h), 0 when it is a rating or there
// is none.
int estimated(int k) { return capacity_estimated(k) ? 1 : 0; }

void print_flows() {
  csv("branch,hour,from_bus,to_bus,flow_mw,percent,flow_mw_signed,capacity_estimated\n");
  // Field by field: at 20,000 branches the table has 480,000 lines.
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h) {
      const Branch_Hourly& d = branch_dsp[k];
      csv_field(long(k)), csv_comma(), csv_field(long(h)), csv_comma();
      csv_field(long(branch[k].tap_bus)), csv_comma(), csv_field(long(branch[k].z_bus)), csv_comma();
      csv_field(d.flow[h]), csv_comma(), csv_field(d.percent[h]), csv_comma(), csv_field(d.flow_signed[h]), csv_comma();
      csv_field(long(estimated(k))), csv_end_line();
    }
}

// An outage as a CSV field and its comma: its branch index, or nothing.
void print_outage(int k) {
  if (k >= 0)
    csv("%d,", k);
  else
    csv(",");
}

// The N-1 screening of every hour, with progress lines when it takes long.
void screen_n1() {
  std::vector<int> hours = n1_stale_hours();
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
}

void print_n1() {
  screen_n1();
  csv("branch,hour,from_bus,to_bus,base_pct,worst_pct,worst_outage,capacity_estimated\n");
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h) {
      csv("%d,%d,%d,%d,%.9g,%.9g,", k, h, branch[k].tap_bus, branch[k].z_bus, branch_dsp[k].percent[h],
                  n1_dsp[k].worst_percent[h]);
      print_outage(n1_dsp[k].worst_outage[h]);
      csv("%d\n", estimated(k));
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
    csv("%d\n", estimated(r.branch));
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
  Year_Request year;
};

cli::Program command_line(Settings* settings) {
  return {
    "gridday-report", "[TABLE] [SLICE...]",
    "Loads the network from the database, computes the day and prints TABLE as CSV on stdout;\n"
    "progress lines and messages go to stderr.",
    "Tables:\n"
    "  hours         demand and mean/max branch loading of each hour (default)\n"
    "  flows         flow and loading of every branch at every hour\n"
    "  n1            worst loading of every branch at every hour after any single outage\n"
    "  n1-islanding  the branches whose outage splits the network\n"
    "  stress        the day's critical branches, worst first; the critical hour on stderr\n"
    "  year          a year of hours (--profile): per branch the hours at or above 70 % and 100 %,\n"
    "                base case and N-1 (the worse of the base case and the worst outage), the peaks\n"
    "                and the N-1 loading reached in 1, 10, 100 and 1000 hours; with --slice the\n"
    "                figures of --days for merge\n"
    "  days          a year of hours (--profile): each day's highest base and N-1 loading\n"
    "  merge         the slices SLICE... (year --slice) into the year table; no database needed\n"
    "flows, n1 and stress end in capacity_estimated: 1 where the branch has no rating and its capacity\n"
    "is an estimate (gridday-import's: its voltage's typical rating, a transformer's own MVA or its peak),\n"
    "0 where it is a rating or there is none.\n"
    "\n"
    "The database settings come from GRIDDAY_DB_* or ~/.my.cnf, the day from GRIDDAY_PROFILE.",
    0, 1 << 20,
    {cli::quiet_flag(&settings->quiet),
     cli::value("profile", 0, "YEAR.csv", &settings->year.profile,
                "year, days: the hours' factors (rows date,hour[,area],load_factor,gen_factor)"),
     cli::value("days", 0, "FROM..TO", &settings->year.days,
                "year, days, merge: only these days (numbers from 1, or dates)"),
     cli::flag("slice", 0, &settings->year.slice, "year: write the figures as a slice for merge")}};
}

// A year's table, ended with a message when memory runs out.
int guarded(const std::function<int()>& run) {
  try {
    return run();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "gridday-report: out of memory for the year's figures (fewer --days at a time need less)\n");
    return 1;
  }
}

// The end of a run: what is left of the CSV written out (when the run succeeded).
int finish(int status) {
  if (status != 0) return status;
  if (!csv_flush()) {
    std::perror("gridday-report: writing the report");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  const cli::Program program = command_line(&settings);
  std::vector<std::string> words;
  if (std::optional<int> status = cli::parse(program, argc, argv, &words)) return *status;

  settings.year.quiet = settings.quiet;
  const bool year = !words.empty() && (words[0] == "year" || words[0] == "days");
  if (!words.empty() && words[0] == "merge") {
    if (settings.year.slice || !settings.year.profile.empty())
      return cli::usage_error(program, "merge takes --days and the slices only");
    catch_interrupt();
    std::signal(SIGPIPE, SIG_DFL);
    return finish(guarded([&] { return report_merge(std::vector<std::string>(words.begin() + 1, words.end()), settings.year); }));
  }
  if (words.size() > 1) return cli::usage_error(program, "unexpected argument '" + words[1] + "'");
  if (!year && (!settings.year.profile.empty() || !settings.year.days.empty() || settings.year.slice))
    return cli::usage_error(program, "--profile, --days and --slice go with year, days or merge");
  if (settings.year.slice && words[0] != "year") return cli::usage_error(program, "--slice goes with year");
  const Table* table = &tables[0];
  if (!words.empty() && !year) {
    table = nullptr;
    for (const Table& t : tables)
      if (words[0] == t.name) table = &t;
    if (!table)
      return cli::usage_error(program, "unknown table '" + words[0] +
                                           "' (hours, flows, n1, n1-islanding, stress, year, days, merge)");
  }

  catch_interrupt();
  loader_out = stderr;
  quiet_progress = settings.quiet;
  if (!load_network_and_day()) return 1;
  // The database client library ignores SIGPIPE; a reader that stops reading (head) ends the
  // report as it ends cat: at once and without a word.
  std::signal(SIGPIPE, SIG_DFL);
  if (year)
    return finish(guarded([&] { return words[0] == "year" ? report_year(settings.year) : report_days(settings.year); }));
  table->print();
  return finish(0);
}
