// Prints the SQL that loads the interaction tests' ring network into a database.
#include <cstdio>

#include "data/generator/networks.h"
#include "tests/ui/ring_network.h"

int main() {
  build_ring_network();
  write_network_sql(stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
