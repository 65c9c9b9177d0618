// Synthetic MATPOWER case text.
#include "import/synthetic_case.h"

#include <cstdint>
#include <cstdio>

std::string synthetic_matpower_case(int buses, int branches) {
  std::string t = "function mpc = synthetic\nmpc.version = '2';\nmpc.baseMVA = 100;\nmpc.bus = [\n";
  char row[256];
  for (int i = 1; i <= buses; ++i) {
    std::snprintf(row, sizeof row, "\t%d\t%d\t%d\t0\t0\t%d\t1\t1\t0\t%d\t1\t1.1\t0.9;\n", i, i == 1 ? 3 : i % 5 == 0 ? 2 : 1,
                  i % 7 == 0 ? 0 : 10 + i % 13, i % 11 == 0 ? 5 : 0, i % 9 == 0 ? 69 : 138);
    t += row;
  }
  t += "];\nmpc.gen = [\n";
  for (int i = 1; i <= buses; ++i) {
    if (i != 1 && i % 5 != 0) continue;
    std::snprintf(row, sizeof row, "\t%d\t%d\t0\t100\t-100\t1\t100\t1\t500\t0;\n", i, 40 + i % 17);
    t += row;
  }
  t += "];\nmpc.branch = [\n";
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int k = 0; k < branches; ++k) {
    int from, to;
    if (k < buses) {
      from = k + 1;
      to = (k + 1) % buses + 1;
    } else {
      from = static_cast<int>(next() >> 8) % buses + 1;
      to = (from - 1 + 2 + static_cast<int>(next() >> 8) % 30) % buses + 1;
    }
    bool transformer = k % 23 == 0;
    std::snprintf(row, sizeof row, "\t%d\t%d\t0.01\t%.3f\t0.02\t%d\t0\t0\t%s\t0\t1\t-360\t360;\n", from, to,
                  0.02 + (next() >> 8) % 100 / 1000.0, k % 3 == 0 ? 0 : 250, transformer ? "0.98" : "0");
    t += row;
  }
  t += "];\n";
  return t;
}
