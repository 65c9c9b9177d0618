// Checks of a network in the tables: numbering, connection, polylines, area, symbols and clearance.
//
// Sections: geometry | numbering and connection | polylines | area | symbols and clearance.
#include "network_checks.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <sstream>

#include "model/state.h"

namespace {

// ---- geometry -----------------------------------------------------------------------------------

struct Seg {
  float x1, y1, x2, y2;
};
struct Box {
  float x1, y1, x2, y2;  // x1 <= x2, y1 <= y2
};

std::string at(float x, float y) {
  std::ostringstream s;
  s << "(" << x << ", " << y << ")";
  return s.str();
}

// The first two tests hold the point within the segment's bounds, widened by eps; the cross
// product then tells how far it lies off the line, scaled by the segment's length. For a bar drawn
// as a single point the product is 0 and the bounds alone decide.
bool on_segment(float x, float y, const Seg& s) {
  const float eps = 1e-3f;
  if (x < std::min(s.x1, s.x2) - eps || x > std::max(s.x1, s.x2) + eps) return false;
  if (y < std::min(s.y1, s.y2) - eps || y > std::max(s.y1, s.y2) + eps) return false;
  return std::fabs((s.x2 - s.x1) * (y - s.y1) - (s.y2 - s.y1) * (x - s.x1)) < eps;
}

Box box_of(const Seg& s) { return {std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)}; }

// Bounds are inclusive, so boxes that share just an edge or a corner count as touching. Flat
// boxes, such as bars and line pieces, work too.
bool touches(const Box& a, const Box& b) { return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2; }

Seg bar_of(int i) { return {Gbus[i].bar[0], Gbus[i].bar[1], Gbus[i].bar[2], Gbus[i].bar[3]}; }

// The pieces of line a branch draws: a transformer code moves the pen 10 units along its direction.
std::vector<Seg> pieces_of(int k) {
  std::vector<Seg> pieces;
  const Branch_Graphic& g = Gbranch[k];
  bool pen = false;
  float px = 0, py = 0;
  // The bound on MAX_POINTS keeps the reads inside the array when npoints is too large, since
  // callers other than polylines() do not check the count first.
  for (int v = 0; v < g.npoints && v < MAX_POINTS; ++v) {
    float x = g.points[v][0], y = g.points[v][1];
    // In a transformer, x <= 0 marks a symbol code, not a position. With vertices (100, 50), code
    // -3, (150, 50) the pen goes from 100 to 110 without drawing, and the one piece runs from
    // (110, 50) to (150, 50). The symbol's own 10 units are therefore in no piece.
    if (branch[k].type != 0 && x <= 0) {
      int code = static_cast<int>(x);
      px += code == -3 ? 10 : code == -4 ? -10 : 0;
      py += code == -1 ? 10 : code == -2 ? -10 : 0;
      continue;
    }
    if (pen) pieces.push_back({px, py, x, y});
    px = x, py = y, pen = true;
  }
  return pieces;
}

std::string branch_name(int k) {
  std::ostringstream s;
  s << "branch " << k << " (" << branch[k].tap_bus << "-" << branch[k].z_bus << ")";
  return s.str();
}

// ---- symbols --------------------------------------------------------------------------------------

struct Symbol {
  const char* what;
  int bus;
  int dir;
  float x, y, length, half_width;
};

// The area a symbol covers, leaving out its first half unit so a line may end at its anchor.
Box body(const Symbol& s) {
  float a = 0.5f, l = s.length, w = s.half_width;
  // Code 1 and unknown codes both extend toward larger y; symbols_and_clearance() reports the
  // unknown ones. A load at (100, 50) with code 3, length 20 and half width 1.5 covers x 100.5 to
  // 120 and y 48.5 to 51.5.
  switch (s.dir) {
    case 2: return {s.x - w, s.y - l, s.x + w, s.y - a};
    case 3: return {s.x + a, s.y - w, s.x + l, s.y + w};
    case 4: return {s.x - l, s.y - w, s.x - a, s.y + w};
    default: return {s.x - w, s.y + a, s.x + w, s.y + l};
  }
}

// The electrical records decide which symbols exist, so the position fields of a bus that needs no
// symbol go unchecked. One bus can give up to three.
std::vector<Symbol> symbols() {
  std::vector<Symbol> all;
  for (int i = 0; i < bus_num; ++i) {
    const Bus_Graphic& g = Gbus[i];
    if (bus[i].type == 2 || bus[i].type == 3) all.push_back({"generator", i, g.gen_dir, g.gen_x, g.gen_y, 34.5f, 6.5f});
    if (bus[i].load_mw > 0) all.push_back({"load", i, g.load_dir, g.load_x, g.load_y, 20, 1.5f});
    if (bus[i].shunt_b > 0) all.push_back({"susceptance", i, g.shunt_dir, g.shunt_x, g.shunt_y, 21.5f, 1.5f});
  }
  return all;
}

std::string symbol_name(const Symbol& s) {
  std::ostringstream o;
  o << s.what << " of bus " << s.bus + 1;
  return o.str();
}

}  // namespace

// ---- numbering and connection -------------------------------------------------------------------

Problems numbering_and_connection() {
  Problems p;
  // The other checks find a bus's row as its number minus 1, so row i has to hold number i + 1.
  for (int i = 0; i < bus_num; ++i)
    if (bus[i].number != i + 1) p.push_back("row " + std::to_string(i) + " has bus number " + std::to_string(bus[i].number));
  std::vector<std::vector<int>> next(bus_num);
  for (int k = 0; k < branch_num; ++k) {
    int t = branch[k].tap_bus - 1, z = branch[k].z_bus - 1;
    // A branch with bad ends could index outside next, so it is left out of the graph; a bus
    // joined through it alone is then also reported as having no path.
    if (t < 0 || t >= bus_num || z < 0 || z >= bus_num || t == z) {
      p.push_back(branch_name(k) + " has ends outside the buses or a loop");
      continue;
    }
    next[t].push_back(z);
    next[z].push_back(t);
  }
  // Without buses there is no row 0 to start the search from, and seen[0] would be out of bounds.
  if (bus_num == 0) return p;
  std::vector<bool> seen(bus_num, false);
  std::queue<int> todo;
  todo.push(0);
  seen[0] = true;
  while (!todo.empty()) {
    int b = todo.front();
    todo.pop();
    for (int n : next[b])
      if (!seen[n]) seen[n] = true, todo.push(n);
  }
  for (int i = 0; i < bus_num; ++i)
    if (!seen[i]) p.push_back("bus " + std::to_string(i + 1) + " has no path to bus 1");
  return p;
}

// ---- polylines ----------------------------------------------------------------------------------

Problems polylines() {
  Problems p;
  for (int k = 0; k < branch_num; ++k) {
    const Branch_Graphic& g = Gbranch[k];
    std::string name = branch_name(k);
    if (g.npoints < 2 || g.npoints > MAX_POINTS) {
      p.push_back(name + " has " + std::to_string(g.npoints) + " vertices");
      continue;
    }
    bool transformer = branch[k].type != 0;
    int codes = 0;
    for (int v = 0; v < g.npoints; ++v) {
      float x = g.points[v][0];
      if (x > 0) continue;
      if (!transformer) {
        p.push_back(name + ": a line with a vertex at x " + std::to_string(x));
        continue;
      }
      ++codes;
      int code = static_cast<int>(x);
      if (x != code || code < -4 || code > -1) p.push_back(name + ": symbol code " + std::to_string(x));
      // This test must come before the direction checks: they read vertices v - 1 and v + 1 and
      // need both to be positions, not codes.
      if (v == 0 || v == g.npoints - 1 || g.points[v - 1][0] <= 0 || g.points[v + 1][0] <= 0) {
        p.push_back(name + ": symbol code " + std::to_string(code) + " not between two ordinary vertices");
        continue;
      }
      // The line must arrive and leave along the symbol's direction.
      float dx = code == -3 ? 1 : code == -4 ? -1 : 0, dy = code == -1 ? 1 : code == -2 ? -1 : 0;
      // (nx, ny) is the step from the symbol's far end to the next vertex. From (100, 50) with
      // code -3 and next vertex (150, 50), the far end is (110, 50) and the step (40, 0).
      float px = g.points[v - 1][0], py = g.points[v - 1][1], nx = g.points[v + 1][0] - (px + 10 * dx),
            ny = g.points[v + 1][1] - (py + 10 * dy);
      // Equal cross terms mean the step is parallel to the symbol, and the dot product rejects a
      // step back: a next vertex at (105, 50) gives -5. Zero is accepted, so the next vertex may
      // sit right at the symbol's end.
      bool leaves_along = nx * dy == ny * dx && nx * dx + ny * dy >= 0;
      // Without an ordinary vertex two places back there is no drawn piece to judge. Otherwise the
      // arrival must be strictly forward, so a repeated vertex before the symbol fails.
      bool arrives_along = v < 2 || g.points[v - 2][0] <= 0 ||
                           ((px - g.points[v - 2][0]) * dy == (py - g.points[v - 2][1]) * dx &&
                            (px - g.points[v - 2][0]) * dx + (py - g.points[v - 2][1]) * dy > 0);
      if (!leaves_along || !arrives_along) p.push_back(name + ": symbol code " + std::to_string(code) + " across the line");
    }
    if (transformer && codes == 0) p.push_back(name + ": a transformer without a symbol");
    std::vector<Seg> pieces = pieces_of(k);
    for (const Seg& s : pieces)
      if (s.x1 != s.x2 && s.y1 != s.y2) p.push_back(name + ": slanted piece " + at(s.x1, s.y1) + "-" + at(s.x2, s.y2));
    int t = branch[k].tap_bus - 1, z = branch[k].z_bus - 1;
    if (t >= 0 && t < bus_num && !on_segment(g.points[0][0], g.points[0][1], bar_of(t)))
      p.push_back(name + " starts off the bar of bus " + std::to_string(t + 1));
    int last = g.npoints - 1;
    if (z >= 0 && z < bus_num && !on_segment(g.points[last][0], g.points[last][1], bar_of(z)))
      p.push_back(name + " ends off the bar of bus " + std::to_string(z + 1));
    // Pieces leave out a transformer's symbol, so a marker placed in the middle of the symbol
    // counts as off the line.
    bool marker_on = false;
    for (const Seg& s : pieces) marker_on = marker_on || on_segment(g.marker_x, g.marker_y, s);
    if (!marker_on) p.push_back(name + ": marker " + at(g.marker_x, g.marker_y) + " off the line");
  }
  return p;
}

// ---- area ---------------------------------------------------------------------------------------

Problems inside_diagram_area() {
  Problems p;
  Box area{0, 0, max_coord[0], max_coord[1]};
  auto inside = [&](const Box& b) { return b.x1 >= area.x1 && b.y1 >= area.y1 && b.x2 <= area.x2 && b.y2 <= area.y2; };
  for (int i = 0; i < bus_num; ++i)
    if (!inside(box_of(bar_of(i)))) p.push_back("bar of bus " + std::to_string(i + 1) + " outside the area");
  for (int k = 0; k < branch_num; ++k) {
    for (const Seg& s : pieces_of(k))
      if (!inside(box_of(s))) p.push_back(branch_name(k) + " leaves the area at " + at(s.x2, s.y2));
    const Branch_Graphic& g = Gbranch[k];
    if (!inside({g.marker_x, g.marker_y, g.marker_x, g.marker_y})) p.push_back(branch_name(k) + ": marker outside");
  }
  for (const Symbol& s : symbols())
    if (!inside(body(s))) p.push_back(symbol_name(s) + " reaches outside the area");
  return p;
}

// ---- symbols and clearance ----------------------------------------------------------------------

Problems symbols_and_clearance() {
  Problems p;
  std::vector<Symbol> all = symbols();
  std::vector<std::vector<Seg>> lines(branch_num);
  for (int k = 0; k < branch_num; ++k) lines[k] = pieces_of(k);

  for (const Symbol& s : all) {
    std::string name = symbol_name(s);
    if (s.dir < 1 || s.dir > 4) p.push_back(name + ": orientation code " + std::to_string(s.dir));
    if (!on_segment(s.x, s.y, bar_of(s.bus))) p.push_back(name + " not anchored on its bar");
    Box b = body(s);
    // The symbol's own bar is tested too: the half unit that body() leaves out clears it when the
    // symbol points away, while a symbol laid along its bar is caught.
    for (int i = 0; i < bus_num; ++i)
      if (touches(b, box_of(bar_of(i)))) p.push_back(name + " lies over the bar of bus " + std::to_string(i + 1));
    for (int k = 0; k < branch_num; ++k)
      for (const Seg& l : lines[k])
        if (touches(b, box_of(l))) {
          p.push_back(name + " lies over " + branch_name(k));
          break;
        }
    // Addresses within one vector follow its order, so each pair is compared once and no symbol
    // with itself.
    for (const Symbol& o : all)
      if (&o < &s && touches(b, body(o))) p.push_back(name + " lies over the " + symbol_name(o));
  }
  // Lines of two branches may cross or meet, but never run along each other.
  for (int k = 0; k < branch_num; ++k)
    for (int m = 0; m < k; ++m)
      for (const Seg& a : lines[k])
        for (const Seg& b : lines[m]) {
          Box ba = box_of(a), bb = box_of(b);
          bool both_vertical = ba.x1 == ba.x2 && bb.x1 == bb.x2 && ba.x1 == bb.x1;
          bool both_horizontal = ba.y1 == ba.y2 && bb.y1 == bb.y2 && ba.y1 == bb.y1;
          // Two pieces overlap when they share a vertical or horizontal line and a stretch of it.
          // At x 40, spans 10 to 30 and 20 to 50 give 30 - 20 = 10 and are reported; spans 10 to
          // 30 and 30 to 50 give 0, so meeting end to end passes.
          float overlap = both_vertical     ? std::min(ba.y2, bb.y2) - std::max(ba.y1, bb.y1)
                          : both_horizontal ? std::min(ba.x2, bb.x2) - std::max(ba.x1, bb.x1)
                                            : 0;
          if (overlap > 0) p.push_back(branch_name(k) + " runs along " + branch_name(m));
        }
  for (int i = 0; i < bus_num; ++i) {
    Box bar = box_of(bar_of(i));
    for (int k = 0; k < branch_num; ++k) {
      // A branch that ends on this bus has to meet its bar, so all its pieces are exempt here.
      if (branch[k].tap_bus == i + 1 || branch[k].z_bus == i + 1) continue;
      for (const Seg& l : lines[k])
        if (touches(bar, box_of(l))) {
          p.push_back(branch_name(k) + " runs over the bar of bus " + std::to_string(i + 1));
          break;
        }
    }
    for (int j = 0; j < i; ++j)
      if (touches(bar, box_of(bar_of(j))))
        p.push_back("bars of buses " + std::to_string(j + 1) + " and " + std::to_string(i + 1) + " touch");
  }
  return p;
}
