// N-1 over the day: all 24 hours, every outage, every branch, from the distribution factors of the
// kept inverse (BM_DayN1), against re-solving the day with the kept-inverse load flow once per
// outage (BM_DayN1ByResolve), which inverts B again for every outage.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/model/bench_networks.h"
#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "security/n1.h"

namespace {

// The network, then the day computed once with the inverse kept (as the viewer's start-up does).
void build_network(int buses) {
  build_bench_network(buses);
  loadflow_keep_factor = true;
  start_data();
}

// From a solved day: the factors are built anew and all 24 hours screened.
void BM_DayN1(benchmark::State& state) {
  build_network(static_cast<int>(state.range(0)));
  if (!loadflow_last_ok()) state.SkipWithError("load flow refused the network");
  for (auto _ : state) {
    n1_forget();
    n1_update();
    benchmark::DoNotOptimize(n1_dsp[0].worst_flow[23]);
  }
  if (!n1_available()) state.SkipWithError("no N-1 results");
  int islanding = 0;
  for (int k = 0; k < branch_num; ++k) islanding += n1_islanding[k];
  state.counters["outages"] = branch_num - islanding;
  state.counters["branches"] = branch_num;
}


// The same results by brute force: for every outage that leaves the network connected, the branch
// is taken out of the table and the day's 24 load flows run again (one new inverse per outage).
void BM_DayN1ByResolve(benchmark::State& state) {
  build_network(static_cast<int>(state.range(0)));
  n1_forget();
  n1_update();  // only to skip the outages that split the network
  const int m = branch_num;
  const std::vector<Branch_Record> saved_branch = branch;
  const std::vector<Branch_Hourly> saved_hourly = branch_dsp;
  int solved = 0;
  for (auto _ : state) {
    solved = 0;
    for (int k = 0; k < m; ++k) {
      if (n1_islanding[k]) continue;
      for (int l = k; l + 1 < m; ++l) {
        branch[l] = saved_branch[l + 1];
        branch_dsp[l] = saved_hourly[l + 1];
      }
      branch_num = m - 1;
      for (horario = 0; horario < HOURS; ++horario) simulator();
      solved += loadflow_last_ok();
      benchmark::DoNotOptimize(branch_dsp[0].flow[23]);
      branch = saved_branch;
      branch_dsp = saved_hourly;
      branch_num = m;
    }
  }
  state.counters["outages"] = solved;
}

}  // namespace

BENCHMARK(BM_DayN1)->Arg(176)->Arg(500)->Unit(benchmark::kMillisecond);
// One pass takes about a minute at 500 buses: one iteration is enough to compare.
BENCHMARK(BM_DayN1ByResolve)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
