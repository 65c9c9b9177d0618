// A generator-heavy network at full capacity for the drawing benchmarks: 500 buses, 1000
// branches of 10 vertices, a generator on every fifth bus (the bundled full network has one in 23).
#pragma once

// Fills the tables: buses on a grid over the whole diagram with generators, loads and shunts,
// branches of 10 vertices (every tenth a transformer), loadings of `percent` at every hour.
void build_full_capacity_network(float percent);
