// N-1 over the day: all 24 hours, every outage, every branch, one solve of B per outage (BM_DayN1,
// on one thread for its processor time, on two for the time it takes on both cores), against
// re-solving the day once per outage with the branch taken out of the table (BM_DayN1ByResolve).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/model/bench_networks.h"
#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_screen.h"

namespace {

// The network, then the day computed once (as the viewer's start-up does).
bool build_network(benchmark::State& state) {
  if (!build_bench_network(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no such network");
    return false;
  }
  loadflow_keep_factor = true;
  start_data();
  if (loadflow_last_ok()) return true;
  state.SkipWithError("load flow refused the network");
  return false;
}

// From a solved day: every hour screened on range(1) threads.
void BM_DayN1(benchmark::State& state) {
  if (!build_network(state)) return;
  std::vector<int> hours;
  for (int h = 0; h < HOURS; ++h) hours.push_back(h);
  N1_Inputs in;
  if (!n1_inputs(hours, in)) {
    state.SkipWithError("no N-1 inputs");
    return;
  }
  N1_Control control;
  control.threads = static_cast<int>(state.range(1));
  N1_Screened out;
  for (auto _ : state) {
    if (!n1_screen(in, out, control)) state.SkipWithError("screening failed");
    benchmark::DoNotOptimize(out.worst_flow.data());
  }
  int islanding = 0;
  for (char c : out.islanding) islanding += c;
  state.counters["outages"] = branch_num - islanding;
  state.counters["branches"] = branch_num;
}

// The same results by brute force: for every outage that leaves the network connected, the branch
// is taken out of the table and the day's 24 load flows run again (one new factor per outage).
void BM_DayN1ByResolve(benchmark::State& state) {
  if (!build_network(state)) return;
  n1_forget();
  n1_update();  // only to skip the outages that split the network
  const int m = branch_num;
  const std::vector<Branch_Record> saved_branch = branch;
  const std::vector<Branch_Hourly> saved_hourly = branch_dsp;
  const std::vector<char> islanding = n1_islanding;
  int solved = 0;
  for (auto _ : state) {
    solved = 0;
    for (int k = 0; k < m; ++k) {
      if (islanding[k]) continue;
      for (int l = k; l + 1 < m; ++l) {
        branch[l] = saved_branch[l + 1];
        branch_dsp[l] = saved_hourly[l + 1];
      }
      branch_num = m - 1;
      for (int h = 0; h < HOURS; ++h) simulator(h);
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

// Processor time on one thread.
BENCHMARK(BM_DayN1)->Args({176, 1})->Args({500, 1})->Args({2383, 1})->Unit(benchmark::kMillisecond);
// Time on both cores.
BENCHMARK(BM_DayN1)->Args({2000, 2})->Args({2383, 2})->Args({13659, 2})->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayN1ByResolve)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
