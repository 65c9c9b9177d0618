// The networks the model and N-1 benchmarks run on.
#include "bench/model/bench_networks.h"

#include "data/generator/networks.h"
#include "model/loadflow.h"
#include "model/state.h"

void build_bench_network(int buses) {
  reset_state();
  loadflow_forget_factor();
  if (buses == 176)
    build_sample_network();
  else
    build_full_network();
}
