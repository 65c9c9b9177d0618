// The networks the model and N-1 benchmarks run on.
#pragma once

// Fills the tables with a fresh network and its day, and forgets any kept factor of B.
//   73     the RTS-GMLC system (tests/import/cases/RTS-GMLC.RAW), built-in day
//   176    the bundled sample network
//   500    the dense 500-bus, 1000-branch network of data/ (10 vertices per branch)
//   2000   the 2,000-bus synthetic Texas grid (tests/import/cases/case_ACTIVSg2000.m), built-in day
//   2383   the 2,383-bus winter-peak case (tests/import/cases/case2383wp.m), built-in day
//   13659  a synthetic case of 13,659 buses and 20,467 branches (import/synthetic_case.h): no
//          case file of that size is at hand; the sizes are those of the largest public European
//          network of that many buses
// False (with the tables empty) for any other size or a case that cannot be read.
bool build_bench_network(int buses);

// The same network as SQL of the two tables (no diagram layout: every bus at the origin), for
// loading into a database.
bool write_bench_network_sql(int buses, const char* path);
