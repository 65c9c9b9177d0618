// gridday-report: loads the network, computes the day and prints it as CSV on stdout.
//
//   gridday-report [hours]   hour,demand_mw,mean_loading_pct,max_loading_pct (24 rows)
//   gridday-report flows     branch,hour,from_bus,to_bus,flow_mw,percent (by branch, then hour)
// Progress lines go to stderr so stdout holds only the table.
#include <cstdio>
#include <cstring>

#include "model/loader.h"
#include "model/startup.h"
#include "model/state.h"

namespace {

void print_hours() {
  std::printf("hour,demand_mw,mean_loading_pct,max_loading_pct\n");
  for (int h = 0; h < HOURS; ++h)
    std::printf("%d,%.9g,%.9g,%.9g\n", h, demanda_L[h], carregamento_perc[h], max_carregamento_perc[h]);
}

void print_flows() {
  std::printf("branch,hour,from_bus,to_bus,flow_mw,percent\n");
  for (int k = 0; k < branch_num; ++k)
    for (int h = 0; h < HOURS; ++h)
      std::printf("%d,%d,%d,%d,%.9g,%.9g\n", k, h, branch[k].tap_bus, branch[k].z_bus, branch_dsp[k].flow[h],
                  branch_dsp[k].percent[h]);
}

}  // namespace

int main(int argc, char** argv) {
  bool flows = false;
  if (argc > 2 || (argc == 2 && std::strcmp(argv[1], "hours") != 0 && std::strcmp(argv[1], "flows") != 0)) {
    std::fprintf(stderr, "usage: gridday-report [hours|flows]\n"
                         "  hours  demand and mean/max branch loading of each hour (default)\n"
                         "  flows  flow and loading of every branch at every hour\n");
    return 2;
  }
  if (argc == 2) flows = std::strcmp(argv[1], "flows") == 0;

  loader_out = stderr;
  if (!load_network_and_day()) return 1;
  if (flows)
    print_flows();
  else
    print_hours();
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::perror("gridday-report: writing the report");
    return 1;
  }
  return 0;
}
