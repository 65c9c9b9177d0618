// Synthetic MATPOWER case text.
#include "import/synthetic_case.h"

#include <cstdint>
#include <cstdio>

namespace {

// The same made-up branches in both formats: the ring first, then chords a few to a few dozen
// buses long, from one fixed seed.
struct Synthetic_Branches {
  // The ends of chord k depend on every draw before it. Both writers therefore call next_branch
  // for k = 0, 1, 2... and draw once more after each call, for the reactance; an extra or missing
  // draw in one of them would give the two formats different networks.
  explicit Synthetic_Branches(int buses) : buses(buses) {}
  // Unsigned arithmetic wraps at 2^32, which is the generator's modulus. The low bits of such a
  // sequence repeat after few steps, so callers shift 8 bits away before taking a remainder.
  uint32_t next() { return seed = seed * 1664525u + 1013904223u; }
  // Bus numbers start at 1. The last ring branch, k = buses - 1, closes the ring from bus buses to
  // bus 1 and draws nothing. A chord draws twice, start first, and spans 2 to 31 places: with 100
  // buses, start 95 and span 31 it ends at bus 26.
  void next_branch(int k, int* from, int* to) {
    if (k < buses) {
      *from = k + 1;
      *to = (k + 1) % buses + 1;
    } else {
      *from = static_cast<int>(next() >> 8) % buses + 1;
      *to = (*from - 1 + 2 + static_cast<int>(next() >> 8) % 30) % buses + 1;
    }
  }
  int buses;
  uint32_t seed = 12345;
};

// Base kV as a European transmission network has them: regions of 500 buses at 380, 220, 150 or
// 110 kV (most lines join buses of one region), every ninth bus a 66 kV one.
double base_kv(int i) {
  static const double region_kv[] = {380, 220, 110, 380, 150, 220};
  if (i % 9 == 0) return 66;
  // i - 1 makes bus 500 the last of the first region (380 kV) and bus 501 the first of the second
  // (220 kV); after six regions, at bus 3001, the list starts again.
  return region_kv[(i - 1) / 500 % 6];
}

// From 10 to 22 MW, and none at every seventh bus: bus 14 has 0, bus 15 has 12.
double load_mw(int i) { return i % 7 == 0 ? 0 : 10 + i % 13; }
double shunt_mw(int i) { return i % 11 == 0 ? 5 : 0; }  // RAW: a fixed shunt's conductance
// Bus 1 is included because both writers make it the swing bus; it also keeps the sum of weights
// above 0 in networks of fewer than five buses.
bool has_generator(int i) { return i == 1 || i % 5 == 0; }

// Generation as large as the load (a DC case has no losses): every generator's share of it.
struct Generation {
  Generation(int buses, bool shunts) {
    double load = 0, weight = 0;
    for (int i = 1; i <= buses; ++i) {
      load += load_mw(i) + (shunts ? shunt_mw(i) : 0);
      if (has_generator(i)) weight += 40 + i % 17;
    }
    per_weight = weight > 0 ? load / weight : 0;
  }
  // The weight must be the one summed in the constructor, or the shares no longer add up to the
  // load. With 5 buses the load is 65 MW and the weights are 41 and 45, so bus 1 gets about 30.99
  // MW and bus 5 about 34.01.
  double mw(int i) const { return (40 + i % 17) * per_weight; }
  double per_weight;
};

}  // namespace

std::string synthetic_matpower_case(int buses, int branches) {
  std::string t = "function mpc = synthetic\nmpc.version = '2';\nmpc.baseMVA = 100;\nmpc.bus = [\n";
  char row[256];
  for (int i = 1; i <= buses; ++i) {
    // Type 3 is the swing bus, 2 a generator bus, 1 a load bus. The 5 at every eleventh bus stands
    // in the Bs column (susceptance), not in Gs.
    std::snprintf(row, sizeof row, "\t%d\t%d\t%g\t0\t0\t%d\t1\t1\t0\t%g\t1\t1.1\t0.9;\n", i,
                  i == 1 ? 3 : has_generator(i) ? 2 : 1, load_mw(i), i % 11 == 0 ? 5 : 0, base_kv(i));
    t += row;
  }
  t += "];\nmpc.gen = [\n";
  // No shunts in the balance: Gs is 0 throughout this case, so shunts take no active power.
  const Generation gen(buses, false);
  for (int i = 1; i <= buses; ++i) {
    if (!has_generator(i)) continue;
    std::snprintf(row, sizeof row, "\t%d\t%.3f\t0\t100\t-100\t1\t100\t1\t500\t0;\n", i, gen.mw(i));
    t += row;
  }
  t += "];\nmpc.branch = [\n";
  Synthetic_Branches ends(buses);
  for (int k = 0; k < branches; ++k) {
    int from, to;
    ends.next_branch(k, &from, &to);
    bool transformer = k % 23 == 0;
    // The reactance runs from 0.02 to 0.119 in steps of 0.001. A rating of 0 means none given, and
    // a ratio of 0 marks a line rather than a transformer.
    std::snprintf(row, sizeof row, "\t%d\t%d\t0.01\t%.3f\t0.02\t%d\t0\t0\t%s\t0\t1\t-360\t360;\n", from, to,
                  0.02 + (ends.next() >> 8) % 100 / 1000.0, k % 3 == 0 ? 0 : 250, transformer ? "0.98" : "0");
    t += row;
  }
  t += "];\n";
  return t;
}

std::string synthetic_raw_case(int buses, int branches) {
  std::string t = "0,   100.00, 33, 0, 1, 60.00     / synthetic\nSYNTHETIC NETWORK\n\n";
  // snprintf cuts off what does not fit, so this must hold the longest text written at once, the
  // five lines of a three-winding transformer.
  char row[512];
  for (int i = 1; i <= buses; ++i) {
    std::snprintf(row, sizeof row, "%6d,'BUS %-6d  ', %8.4f,%d,%4d,%4d,   1,1.0000,   0.0000,1.1,0.9,1.1,0.9\n", i,
                  i, base_kv(i), i == 1 ? 3 : has_generator(i) ? 2 : 1, 1 + i % 3, 1 + i % 7);
    t += row;
  }
  t += "0 / END OF BUS DATA, BEGIN LOAD DATA\n";
  for (int i = 1; i <= buses; ++i) {
    if (load_mw(i) == 0) continue;
    std::snprintf(row, sizeof row, "%6d,'1 ',1,%4d,%4d,%10.3f,%10.3f,0.000,0.000,0.000,0.000,1,1,0\n", i, 1 + i % 3,
                  1 + i % 7, load_mw(i), 2.0);
    t += row;
  }
  t += "0 / END OF LOAD DATA, BEGIN FIXED SHUNT DATA\n";
  // Steps through just the buses where shunt_mw is not 0.
  for (int i = 11; i <= buses; i += 11) {
    std::snprintf(row, sizeof row, "%6d,'1 ',1,%8.3f,%8.3f\n", i, shunt_mw(i), 10.0);
    t += row;
  }
  t += "0 / END OF FIXED SHUNT DATA, BEGIN GENERATOR DATA\n";
  // Here the shunts are conductances that take active power, so generation covers them too: 10 MW
  // more with 22 buses.
  const Generation gen(buses, true);
  for (int i = 1; i <= buses; ++i) {
    if (!has_generator(i)) continue;
    std::snprintf(row, sizeof row,
                  "%6d,'1 ',%10.3f,0.000,100.000,-100.000,1.0000,0,100.000,0.0,1.0,0.0,0.0,1.0,1,100.0,500.0,0.0,1,1.0\n",
                  i, gen.mw(i));
    t += row;
  }
  t += "0 / END OF GENERATOR DATA, BEGIN BRANCH DATA\n";
  Synthetic_Branches ends(buses);
  // RAW keeps transformers in a section after the branches. Collecting them here lets one loop
  // make both kinds in the order of k, and so with the same draws as the MATPOWER case.
  std::string transformers;
  for (int k = 0; k < branches; ++k) {
    int from, to;
    ends.next_branch(k, &from, &to);
    double x = 0.02 + (ends.next() >> 8) % 100 / 1000.0;
    int rating = k % 3 == 0 ? 0 : 250;
    // Tested before the 23 rule, so k = 2231, a multiple of both, has three windings; k = 0 is
    // left to the two-winding case.
    if (k % 97 == 0 && k > 0) {  // three windings: from, to and the bus after to
      int third = to % buses + 1;
      // Keeps the three buses apart: with 100 buses, a branch from 1 to 100 would get bus 1 as its
      // third and takes bus 2 instead.
      if (third == from) third = third % buses + 1;
      std::snprintf(row, sizeof row,
                    "%6d,%6d,%6d,'1 ',1,1,1,0.0,0.0,2,'T%d',1,1,1.0\n0.0,%.4f,100.0,0.0,%.4f,100.0,0.0,%.4f,100.0,1.0,0.0\n"
                    "1.0,0.0,0.0,%d,%d,%d,0,0,1.1,0.9,1.1,0.9,33,0,0.0,0.0\n0.98,0.0,0.0,%d,%d,%d,0,0,1.1,0.9,1.1,0.9,33,0,0.0,0.0\n"
                    "1.0,0.0,0.0,%d,%d,%d,0,0,1.1,0.9,1.1,0.9,33,0,0.0,0.0\n",
                    from, to, third, k, x, x * 1.2, x * 1.5, rating, rating, rating, rating, rating, rating, rating,
                    rating, rating);
      transformers += row;
    } else if (k % 23 == 0) {
      // The 0 as third bus makes this a two-winding record of four lines. Multiples of 46 shift
      // the phase by 5 degrees, which the MATPOWER case does not have.
      std::snprintf(row, sizeof row,
                    "%6d,%6d,     0,'1 ',1,1,1,0.0,0.0,2,'T%d',1,1,1.0\n0.0,%.4f,100.0\n"
                    "0.98,0.0,%.1f,%d,%d,%d,0,0,1.1,0.9,1.1,0.9,33,0,0.0,0.0\n1.0,0.0\n",
                    from, to, k, x, k % 46 == 0 ? 5.0 : 0.0, rating, rating, rating);
      transformers += row;
    } else {
      std::snprintf(row, sizeof row,
                    "%6d,%6d,'%d ',0.01,%.4f,0.02,%d,%d,%d,0.0,0.0,0.0,0.0,1,1,0.0,1,1.0\n", from, to, 1 + k % 2,
                    x, rating, rating, rating);
      t += row;
    }
  }
  t += "0 / END OF BRANCH DATA, BEGIN TRANSFORMER DATA\n" + transformers;
  // Three areas, because the bus and load records number theirs 1 + i % 3.
  t += "0 / END OF TRANSFORMER DATA, BEGIN AREA DATA\n1,1,0.0,10.0,'A1'\n2,2,0.0,10.0,'A2'\n3,3,0.0,10.0,'A3'\n";
  // Sections follow one another by position, so an empty one still needs its closing 0 line.
  t += "0 / END OF AREA DATA\n0 /\n0 /\n0 /\n0 /\n0 /\n0 / END OF ZONE DATA\n0 /\n0 /\n0 /\n0 /\n0 /\nQ\n";
  return t;
}
