// gridday-gen-network: writes the bundled network (or, with --full, the 500-bus one) as SQL.
//
//   gridday-gen-network [--full] [OUT.sql]     # stdout when no file is given
// A summary of the day's loadings goes to stderr.
#include <cstdio>
#include <string>
#include <cstring>

#include "data/generator/capacities.h"
#include "data/generator/networks.h"

int main(int argc, char** argv) {
  bool full = false;
  const char* path = nullptr;
  for (int a = 1; a < argc; ++a) {
    if (std::strcmp(argv[a], "--full") == 0) full = true;
    else if (argv[a][0] == '-') {
      std::fprintf(stderr, "usage: gridday-gen-network [--full] [OUT.sql]\n");
      return 2;
    } else path = argv[a];
  }
  if (full) build_full_network();
  else build_sample_network();
  FILE* out = path ? std::fopen(path, "w") : stdout;
  if (!out) {
    std::perror(path);
    return 1;
  }
  std::string error;
  if (!write_network_sql(out, &error)) {
    std::fprintf(stderr, "gridday-gen-network: %s\n", error.c_str());
    return 1;
  }
  if (path && std::fclose(out) != 0) {
    std::perror(path);
    return 1;
  }
  print_day_summary(stderr);
  return 0;
}
