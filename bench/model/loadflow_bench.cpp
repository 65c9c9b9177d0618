// Speed of the day (24 load flows), of "Undo" and of one what-if, with B's factor kept versus
// factored every call; networks of 176 to 13,659 buses. And one hour of an imported day's balance.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/model/bench_networks.h"
#include "model/day_balance.h"
#include "model/islands.h"
#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"

namespace {

bool network(benchmark::State& state) {
  if (build_bench_network(static_cast<int>(state.range(0)))) return true;
  state.SkipWithError("no such network");
  return false;
}

// The day as start-up computes it: one factor for the new network, then 24 hours.
void BM_Day(benchmark::State& state) {
  if (!network(state)) return;
  loadflow_keep_factor = true;
  for (auto _ : state) {
    loadflow_forget_factor();
    start_data();
    benchmark::DoNotOptimize(branch_dsp[0].flow[23]);
  }
  if (!loadflow_last_ok()) state.SkipWithError("load flow refused the network");
  state.counters["buses"] = bus_num;
  state.counters["branches"] = branch_num;
}

// "Undo": the day again for a network whose factor is already kept.
void BM_Undo(benchmark::State& state) {
  if (!network(state)) return;
  loadflow_keep_factor = true;
  start_data();
  for (auto _ : state) {
    start_data();
    benchmark::DoNotOptimize(branch_dsp[0].flow[23]);
  }
}

// Every hour builds and factors B anew.
void BM_DayFactorEveryHour(benchmark::State& state) {
  if (!network(state)) return;
  loadflow_keep_factor = false;
  for (auto _ : state) {
    start_data();
    benchmark::DoNotOptimize(branch_dsp[0].flow[23]);
  }
  loadflow_keep_factor = true;
}

// One "Simulate": a new generation for one bus at the current hour, then that hour's load flow.
void BM_WhatIf(benchmark::State& state) {
  if (!network(state)) return;
  loadflow_keep_factor = true;
  start_data();
  const int hour = 12;
  float gen = 0;
  for (auto _ : state) {
    gen = gen == 0 ? 150.0f : 0.0f;
    bus_dsp[10].gen[hour] = gen;
    simulator(hour);
    benchmark::DoNotOptimize(carregamento_perc[hour]);
  }
}

// One hour of an imported network's day balanced (model/day_balance.h), the step a year of hourly
// factors takes 8,760 times: three areas whose generation factors differ from their load's.
void BM_BalanceHour(benchmark::State& state) {
  if (!network(state)) return;
  std::vector<int> tap, z;
  std::vector<double> x;
  table_branch_ends(&tap, &z, &x);
  const std::vector<int> island = island_numbers(bus_num, tap, z);
  std::vector<Balance_Bus> buses(bus_num);
  for (int i = 0; i < bus_num; ++i)
    buses[i] = {bus[i].load_mw, bus[i].gen_mw, 0.7 + 0.1 * (i % 3), 0.6 + 0.2 * (i % 3), island[i]};
  std::vector<double> load, gen;
  for (auto _ : state) {
    benchmark::DoNotOptimize(balance_hour(buses, &load, &gen).shared);
    benchmark::DoNotOptimize(gen.data());
  }
  state.counters["buses"] = bus_num;
}

}  // namespace

BENCHMARK(BM_BalanceHour)->Arg(2000)->Arg(13659)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Day)->Arg(176)->Arg(500)->Arg(2000)->Arg(2383)->Arg(13659)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayFactorEveryHour)->Arg(176)->Arg(500)->Arg(2383)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Arg(176)->Arg(500)->Arg(2000)->Arg(2383)->Arg(13659)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WhatIf)->Arg(176)->Arg(500)->Arg(2000)->Arg(2383)->Arg(13659)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
