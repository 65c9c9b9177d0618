// N-1 over the day: all 24 hours, every outage, every branch, one solve of B per outage (BM_DayN1,
// on one thread for its processor time, on two for the time it takes on both cores; keeping what
// a what-if is screened again from, BM_DayN1Keep, as the viewer does), against re-solving the day
// once per outage with the branch taken out of the table (BM_DayN1ByResolve). A what-if's hour
// brought in step: screened again from what the day's screening kept (BM_WhatIfN1) against
// screening the hour whole, as a what-if restarted it before (BM_WhatIfN1Restart).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/model/bench_networks.h"
#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "security/n1.h"
#include "security/n1_rescreen.h"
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

// From a solved day: every hour screened on range(1) threads (keeping candidates when keep).
void day_n1(benchmark::State& state, bool keep) {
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
  control.keep = keep;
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

void BM_DayN1(benchmark::State& state) { day_n1(state, false); }
void BM_DayN1Keep(benchmark::State& state) { day_n1(state, true); }

// The bus a what-if changes: the one generating most at `hour` after the swing bus.
int largest_generator(int hour) {
  int best = 1;
  for (int i = 2; i < bus_num; ++i)
    if (bus_dsp[i].gen[hour] > bus_dsp[best].gen[hour]) best = i;
  return best;
}

// One "Simulate" of range(1) MW more at noon on the largest generator (every iteration another
// value, never the kept one), its load flow, and the hour's N-1 in step on both cores.
void what_if_n1(benchmark::State& state, bool restart) {
  if (!build_network(state)) return;
  const int hour = 12, bus = largest_generator(hour);
  const float base = bus_dsp[bus].gen[hour], change = static_cast<float>(state.range(1));
  n1_forget();
  n1_update();  // the day's screening, as the viewer's start-up makes it
  N1_Control control;
  control.threads = 2;
  int step = 0;
  for (auto _ : state) {
    bus_dsp[bus].gen[hour] = base + change + static_cast<float>(step++ % 2);
    simulator(hour);
    if (restart) {
      N1_Inputs in;
      N1_Screened out;
      if (!n1_inputs({hour}, in) || !n1_screen(in, out, control)) state.SkipWithError("screening failed");
      n1_store(in, out);
    } else {
      for (const N1_Task& task : n1_plan()) {  // what the viewer runs (on its screening thread)
        N1_Screened out;
        if (!n1_run(task, out, control)) state.SkipWithError("screening failed");
        n1_store(task.in, out);
      }
    }
    if (!n1_hour_screened(hour)) state.SkipWithError("the hour is not in step");
  }
  // The solves the last what-if took, against one per outage.
  N1_Inputs whole_day, one_hour;
  std::vector<int> hours;
  for (int h = 0; h < HOURS; ++h) hours.push_back(h);
  bus_dsp[bus].gen[hour] = base;
  simulator(hour);
  N1_Screened day, again;
  control.keep = true;
  if (!restart && n1_inputs(hours, whole_day) && n1_screen(whole_day, day, control)) {
    bus_dsp[bus].gen[hour] = base + change;
    simulator(hour);
    N1_Rescreen_Count count;
    if (n1_inputs({hour}, one_hour) && n1_rescreen(one_hour, *day.kept, hour, again, control, &count)) {
      state.counters["columns"] = count.columns;
      state.counters["rows"] = count.rows;
    }
  }
  state.counters["branches"] = branch_num;
}

void BM_WhatIfN1(benchmark::State& state) { what_if_n1(state, false); }
void BM_WhatIfN1Restart(benchmark::State& state) { what_if_n1(state, true); }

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
BENCHMARK(BM_DayN1Keep)->Args({2383, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayN1Keep)->Args({2000, 2})->Args({2383, 2})->Args({13659, 2})->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayN1ByResolve)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);
// A what-if's hour in step on both cores: 50 MW (a generator's usual step) and 200 MW more.
BENCHMARK(BM_WhatIfN1)->Args({2000, 50})->Args({2383, 50})->Args({13659, 50})->Args({13659, 200})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhatIfN1Restart)->Args({2000, 50})->Args({2383, 50})->Args({13659, 50})->UseRealTime()->Iterations(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
