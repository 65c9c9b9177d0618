// Small case files written inline: IEEE CDF cards with every value in its documented columns, and
// MATPOWER text.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Puts text right-aligned into columns first..last (1-based) of a card.
inline void put(std::string& card, int first, int last, const std::string& text) {
  if (static_cast<int>(card.size()) < last) card.resize(last, ' ');
  // Text wider than its field loses its tail here, so it cannot spill into the columns on its
  // left.
  std::string t = text.substr(0, last - first + 1);
  // last counts from 1, so last - t.size() is the 0-based start: "50" in columns 41-49 goes in at
  // index 47, which is columns 48 and 49.
  card.replace(last - t.size(), t.size(), t);
}

// At most six significant digits: 0.1 gives "0.1" and 138 gives "138", but 1000000 turns into
// "1e+06".
inline std::string num(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.6g", v);
  return s;
}

// Filled by position: {1, "A", 3, 0, 100} is bus 1 of type 3 with no load, 100 MW of generation
// and the default 138 kV.
struct Cdf_Bus {
  int number;
  const char* name;
  int type;
  double load_mw, gen_mw, g_pu = 0, b_pu = 0, kv = 138;
};

inline std::string cdf_bus(const Cdf_Bus& b) {
  std::string c(127, ' ');
  put(c, 1, 4, std::to_string(b.number));
  // Unlike the fields that go through put(), the name is left-aligned: padded, then cut to 12
  // characters, it fills columns 6-17.
  c.replace(5, 12, (std::string(b.name) + "            ").substr(0, 12));
  put(c, 19, 20, "1");
  put(c, 21, 23, "1");
  put(c, 25, 26, std::to_string(b.type));
  put(c, 28, 33, "1.0");
  put(c, 34, 40, "0.0");
  put(c, 41, 49, num(b.load_mw));
  put(c, 50, 58, "0.0");
  put(c, 59, 67, num(b.gen_mw));
  put(c, 68, 75, "0.0");
  put(c, 77, 83, num(b.kv));
  put(c, 85, 90, "1.0");
  put(c, 91, 98, "0.0");
  put(c, 99, 106, "0.0");
  put(c, 107, 114, num(b.g_pu));
  put(c, 115, 122, num(b.b_pu));
  put(c, 124, 127, "0");
  return c;
}

struct Cdf_Branch {
  int from, to;
  double x, rating = 0, ratio = 0;
  int type = 0;
  double angle = 0;  // final angle, degrees
};

inline std::string cdf_branch(const Cdf_Branch& k) {
  std::string c(126, ' ');
  put(c, 1, 4, std::to_string(k.from));
  put(c, 6, 9, std::to_string(k.to));
  put(c, 11, 12, "1");
  put(c, 13, 14, "1");
  put(c, 17, 17, "1");
  put(c, 19, 19, std::to_string(k.type));
  put(c, 20, 29, "0.01");
  put(c, 30, 40, num(k.x));
  put(c, 41, 50, "0.02");
  put(c, 51, 55, num(k.rating));
  put(c, 77, 82, num(k.ratio));
  put(c, 84, 90, num(k.angle));
  return c;
}

// Both header counts follow the vectors. The title's 100.0 starts at index 31, which is column 32;
// a test that overwrites the MVA base by position relies on that place.
inline std::string cdf_file(const std::vector<std::string>& buses, const std::vector<std::string>& branches,
                            const char* eol = "\r\n") {
  std::string t = " 12/16/26 GRIDDAY TEST         100.0  2026 W Small test case";
  t += eol;
  t += "BUS DATA FOLLOWS                            " + std::to_string(buses.size()) + " ITEMS" + eol;
  for (const std::string& b : buses) t += b + eol;
  t += std::string("-999") + eol;
  t += "BRANCH DATA FOLLOWS                         " + std::to_string(branches.size()) + " ITEMS" + eol;
  for (const std::string& k : branches) t += k + eol;
  t += std::string("-999") + eol + "LOSS ZONES FOLLOWS                     1 ITEMS" + eol + "   1 ONE" + eol + "-99" +
       eol + "END OF DATA" + eol;
  return t;
}
