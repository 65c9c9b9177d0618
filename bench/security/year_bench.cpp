// The year's N-1 (BM_YearN1): every hour of a year screened against every single outage, in blocks
// of days, on both cores. The hours are the network's built-in day with every bus's generation and
// load scaled by a factor of its own each day (0.6 to 1.4), solved by the load flow.
//   BM_YearN1/73/366      RTS-GMLC, the whole year (8,784 hours) in one block
//   BM_YearN1/13659/31    the 13,659-bus network, two blocks of 31 days (the second with what the
//                         first found); "year_s" scales the time to 366 days
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <vector>

#include "bench/model/bench_networks.h"
#include "model/loadflow.h"
#include "model/profile.h"
#include "model/state.h"
#include "security/year_screen.h"

namespace {

// Flows of `days` days, [l * hours + i].
std::vector<double> days_of_flows(int days, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> factor(0.6, 1.4);
  const std::vector<Bus_Hourly> day = bus_dsp;
  const size_t hours = static_cast<size_t>(days) * HOURS;
  std::vector<double> flow(static_cast<size_t>(branch_num) * hours);
  std::vector<double> gen(bus_num), load(bus_num);
  for (int d = 0; d < days; ++d) {
    for (int b = 0; b < bus_num; ++b) gen[b] = factor(random), load[b] = factor(random);
    for (int h = 0; h < HOURS; ++h) {
      for (int b = 0; b < bus_num; ++b) {
        bus_dsp[b].gen[h] = static_cast<float>(day[b].gen[h] * gen[b]);
        bus_dsp[b].load[h] = static_cast<float>(day[b].load[h] * load[b]);
      }
      simulator(h);
      const double* f = loadflow_flows(h);
      for (int l = 0; l < branch_num; ++l) flow[l * hours + static_cast<size_t>(d) * HOURS + h] = f[l];
    }
  }
  bus_dsp = day;
  return flow;
}

void BM_YearN1(benchmark::State& state) {
  const int buses = static_cast<int>(state.range(0)), block_days = static_cast<int>(state.range(1));
  if (!build_bench_network(buses)) {
    state.SkipWithError("no such network");
    return;
  }
  start_data();
  if (!loadflow_last_ok()) {
    state.SkipWithError("load flow refused the network");
    return;
  }
  const int blocks = block_days >= 366 ? 1 : 2;
  std::vector<std::vector<double>> flows;
  for (int b = 0; b < blocks; ++b) flows.push_back(days_of_flows(block_days, 11 + b));
  std::vector<int> tap, z;
  std::vector<double> x;
  table_branch_ends(&tap, &z, &x);
  double screened = 0, seconds = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    Year_Screen screen;
    if (!screen.start(bus_num, tap, z, x, 2)) state.SkipWithError("B cannot be factored");
    screened = 0;
    for (const std::vector<double>& f : flows) {
      screen.screen(f.data(), static_cast<size_t>(block_days) * HOURS);
      screened += screen.pairs_screened() / static_cast<double>(screen.pairs());
    }
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  state.counters["hours"] = blocks * block_days * HOURS;
  state.counters["branches"] = branch_num;
  state.counters["pairs_screened_pct"] = 100 * screened / blocks;
  state.counters["year_s"] = seconds * 366.0 / (blocks * block_days);
}

}  // namespace

BENCHMARK(BM_YearN1)->Args({73, 366})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearN1)->Args({13659, 31})->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
