// The networks the model and N-1 benchmarks run on.
#pragma once

// Fills the tables with a fresh network and forgets any kept inverse of B. 176: the bundled
// sample network; 500: a network at full capacity (500 buses, 1000 branches).
void build_bench_network(int buses);
