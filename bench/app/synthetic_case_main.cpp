// Writes a synthetic MATPOWER case of the given size on stdout (import/synthetic_case.h), for
// measuring the viewer on a network as large as real ones: gridday-synthetic-case 13659 20467.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "import/synthetic_case.h"

int main(int argc, char** argv) {
  const int buses = argc == 3 ? std::atoi(argv[1]) : 0, branches = argc == 3 ? std::atoi(argv[2]) : 0;
  if (buses < 2 || branches < buses) {
    std::fprintf(stderr, "usage: gridday-synthetic-case BUSES BRANCHES (BRANCHES >= BUSES >= 2)\n");
    return 2;
  }
  const std::string text = synthetic_matpower_case(buses, branches);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
