// gridday-bench-network BUSES FILE.sql: a benchmark network (bench_networks.h) as the SQL of the
// two tables, to load into a database and time the programs on it (no diagram layout).
#include <cstdio>
#include <cstdlib>

#include "bench/model/bench_networks.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gridday-bench-network 176|500|2000|2383|13659 FILE.sql\n");
    return 2;
  }
  if (!write_bench_network_sql(std::atoi(argv[1]), argv[2])) {
    std::fprintf(stderr, "gridday-bench-network: no network written\n");
    return 1;
  }
  return 0;
}
