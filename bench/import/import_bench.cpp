// Speed of gridday-import's work: reading, DC model and day, layout, SQL text; on synthetic cases
// of 500 and 13,659 buses, the public 2,383- and 2,000-bus cases, and a 10,000-bus PSS/E RAW file
// the benchmark writes. Graphviz's two engines side by side show where neato stops paying.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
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

// Synthetic MATPOWER cases: 500 buses / 1,000 branches, the 13,659-bus / 20,467-branch size of the
// largest public European network, and the sizes between for the layout engines.
const std::string& synthetic(int buses) {
  static std::map<int, std::string> texts;
  std::string& t = texts[buses];
  if (t.empty()) t = synthetic_matpower_case(buses, buses == 500 ? 1000 : buses == 13659 ? 20467 : buses * 3 / 2);
  return t;
}

std::string file_text(const std::string& path) {
  std::string text;
  FILE* f = std::fopen(path.c_str(), "rb");
  char buf[65536];
  size_t got;
  while (f && (got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
  if (f) std::fclose(f);
  return text;
}

// Everything gridday-import does between reading the file and writing stdout (the load flow's
// kept factors are forgotten first, as in a fresh process).
void import_case(benchmark::State& state, const std::function<std::string()>& text, bool with_layout) {
  for (auto _ : state) {
    loadflow_forget_factor();
    Dc_Network net = build_dc_network(read_case(text()));
    fill_network_tables(net, builtin_day());
    std::string error;
    if (with_layout && !layout_network(&error, nullptr, "gridday-bench-import")) state.SkipWithError(error.c_str());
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

void import_with_layout(benchmark::State& state, const std::string& text) {
  import_case(state, [&text] { return text; }, true);
}

void BM_ImportWithLayout(benchmark::State& state) { import_with_layout(state, synthetic(state.range(0))); }
BENCHMARK(BM_ImportWithLayout)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportWithLayout)->Arg(13659)->Iterations(1)->Unit(benchmark::kMillisecond);

// The public cases in ../shared/reference/cases next to the source tree.
void BM_ImportCaseFile(benchmark::State& state, const char* name) {
  std::string text = file_text(std::string(GRIDDAY_REFERENCE_CASES) + "/" + name);
  if (text.empty()) {
    state.SkipWithError((std::string("no ") + GRIDDAY_REFERENCE_CASES + "/" + name).c_str());
    return;
  }
  import_with_layout(state, text);
}
BENCHMARK_CAPTURE(BM_ImportCaseFile, case2383wp, "case2383wp.m")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ImportCaseFile, case_ACTIVSg2000, "case_ACTIVSg2000.m")->Iterations(1)->Unit(benchmark::kMillisecond);

// The layout alone (Graphviz, the grid, the routes) on the tables of a synthetic case.
void BM_LayoutOnly(benchmark::State& state) {
  fill_network_tables(build_dc_network(read_case(synthetic(state.range(0)))), builtin_day());
  for (auto _ : state) {
    std::string error;
    if (!layout_network(&error, nullptr, "gridday-bench-import")) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_LayoutOnly)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutOnly)->Arg(13659)->Iterations(1)->Unit(benchmark::kMillisecond);

// Graphviz alone, neato against sfdp, at sizes around the switch (neato_max_buses).
void BM_GraphvizEngine(benchmark::State& state, const char* engine) {
  fill_network_tables(build_dc_network(read_case(synthetic(state.range(0)))), builtin_day());
  for (auto _ : state) {
    std::string error;
    if (!graphviz_layout_only(engine, &error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK_CAPTURE(BM_GraphvizEngine, neato, "neato")->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GraphvizEngine, sfdp, "sfdp")->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A PSS/E RAW file of 10,000 buses and 15,000 branches (two- and three-winding transformers and
// phase shifters among them) that the benchmark writes first: the file read, turned into the DC
// model and the day's tables (24 load flows) and written as SQL; the layout is measured above.
const std::string& raw_file() {
  static const std::string path = [] {
    std::string p = "/tmp/gridday-bench-import-" + std::to_string(getpid()) + ".raw";
    std::string text = synthetic_raw_case(10000, 15000);
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0) std::abort();
    std::atexit([] { std::remove(raw_file().c_str()); });
    return p;
  }();
  return path;
}

void BM_RawFileToSql(benchmark::State& state) {
  const std::string& path = raw_file();
  import_case(state, [&path] { return file_text(path); }, false);  // the file is read each time
}
BENCHMARK(BM_RawFileToSql)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
