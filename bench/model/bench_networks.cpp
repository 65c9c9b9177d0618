// The networks the model and N-1 benchmarks run on.
#include "bench/model/bench_networks.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "data/generator/networks.h"
#include "import/case_file.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/network_tables.h"
#include "import/synthetic_case.h"
#include "model/loadflow.h"
#include "model/state.h"

namespace {

// Replaces the global network tables with the network chosen by bus count. Two sizes come straight
// from generator functions; the others arrive as case text, which import_text parses, converts and
// loads. The old state and factor are dropped before the size is checked, so an unknown size still
// clears what was there. The SQL writer builds first, then writes out those tables.
bool import_text(const std::string& text) {
  try {
    fill_network_tables(build_dc_network(read_case(text)), builtin_day());
  } catch (const Import_Error& e) {
    std::fprintf(stderr, "bench network: %s\n", e.what());
    // Any of the nested steps may throw, so clearing here keeps a partly filled network from
    // remaining.
    clear_network();
    return false;
  }
  return true;
}

}  // namespace

bool build_bench_network(int buses) {
  reset_state();
  loadflow_forget_factor();
  switch (buses) {
    case 176:
      build_sample_network();
      return true;
    case 500:
      build_full_network();
      return true;
    case 73:
    case 2000:
    case 2383: {
      const char* file = buses == 73 ? "/RTS-GMLC.RAW" : buses == 2000 ? "/case_ACTIVSg2000.m" : "/case2383wp.m";
      std::ifstream f(std::string(BENCH_CASES_DIR) + file, std::ios::binary);
      std::stringstream s;
      s << f.rdbuf();
      return import_text(s.str());
    }
    case 13659:
      return import_text(synthetic_matpower_case(13659, 20467));
    default:
      return false;
  }
}

bool write_bench_network_sql(int buses, const char* path) {
  if (!build_bench_network(buses)) return false;
  FILE* out = std::fopen(path, "w");
  if (!out) return false;
  std::string error;
  bool ok = write_network_sql(out, &error);
  if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
  // fclose runs first so the file is closed even when writing failed; its own result counts
  // because buffered output may fail only at this flush.
  return std::fclose(out) == 0 && ok;
}
