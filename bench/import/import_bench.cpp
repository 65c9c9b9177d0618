// Speed of gridday-import's work on a full-size case: reading, DC model and day, layout, SQL text.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/generator/networks.h"
#include "import/case_file.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/layout.h"
#include "import/network_tables.h"
#include "import/synthetic_case.h"
#include "model/loadflow.h"
#include "model/state.h"

namespace {

const std::string& full_case() {
  static const std::string text = synthetic_matpower_case(500, 1000);
  return text;
}

// Everything gridday-import does between reading the file and writing stdout (the kept inverse of
// the load flow is forgotten first, as in a fresh process).
void BM_ImportWithLayout(benchmark::State& state) {
  for (auto _ : state) {
    loadflow_forget_factor();
    Dc_Network net = build_dc_network(read_case(full_case()));
    fill_network_tables(net, builtin_day());
    std::string error;
    if (!layout_network(&error)) state.SkipWithError(error.c_str());
    char* sql = nullptr;
    size_t size = 0;
    FILE* mem = open_memstream(&sql, &size);
    write_network_sql(mem);
    std::fclose(mem);
    benchmark::DoNotOptimize(sql);
    std::free(sql);
  }
  state.counters["buses"] = bus_num;
  state.counters["branches"] = branch_num;
}
BENCHMARK(BM_ImportWithLayout)->Unit(benchmark::kMillisecond);

// The layout alone (Graphviz neato, the grid, the routes) on the tables of that case.
void BM_LayoutOnly(benchmark::State& state) {
  fill_network_tables(build_dc_network(read_case(full_case())), builtin_day());
  for (auto _ : state) {
    std::string error;
    if (!layout_network(&error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
