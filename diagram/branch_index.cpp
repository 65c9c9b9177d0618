/*
 * Finds the branch line nearest a point by measuring only the segments filed in the grid cells
 * around it. Outside interval mode each query hashes the branches' drawings and rebuilds the grid,
 * which is kept between calls, only when that hash has changed. Building cuts the polylines into
 * segments and packs their indices cell by cell into one array. Circuit level and view are not
 * part of the hash, so they are tested on the candidates during the query.
 */
#include "diagram/branch_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "diagram/overview.h"
#include "diagram/table_guards.h"
#include "model/state.h"

namespace {

struct Segment {
  int branch;
  float x1, y1, x2, y2;
};

struct Grid {
  std::uint64_t key = 0;
  bool built = false;
  float x0 = 0, y0 = 0, cell = 1;
  int columns = 0, rows = 0;
  std::vector<Segment> segments;
  std::vector<int> start;  // cell c holds entries start[c] .. start[c + 1] - 1
  std::vector<int> entries;  // segment indices
};

// What the grid is built from: the branches' drawings.
std::uint64_t drawings_key() {
  // The whole Gbranch record is hashed, so a change to bytes that no segment comes from also
  // causes a rebuild.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, std::size_t n) {
    const unsigned char* c = static_cast<const unsigned char*>(p);
    for (std::size_t k = 0; k < n; ++k) h = (h ^ c[k]) * 1099511628211ull;
  };
  const int count = branch_count();
  mix(&count, sizeof count);
  for (int i = 0; i < count; ++i) mix(&Gbranch[i], sizeof Gbranch[i]);
  return h;
}

// A polyline's vertices with x <= 0 are transformer symbol codes: the line runs on across them.
void collect_segments(std::vector<Segment>& out) {
  out.clear();
  const int count = branch_count();
  for (int i = 0; i < count; ++i) {
    const float(*p)[2] = Gbranch[i].points;
    int previous = -1;
    for (int j = 0; j < point_count(i); ++j) {
      if (!(p[j][0] > 0.0f) || !std::isfinite(p[j][1])) continue;
      if (previous >= 0) out.push_back({i, p[previous][0], p[previous][1], p[j][0], p[j][1]});
      previous = j;
    }
  }
}

// The column (or row) of v, kept within the grid.
int cell_of(const Grid& g, double v, float origin, int cells) {
  // Compared as a double before the cast, so a far-off value cannot overflow int; it falls in the
  // border cell instead.
  const double k = std::floor((v - origin) / g.cell);
  return k < 0 ? 0 : k >= cells - 1 ? cells - 1 : static_cast<int>(k);
}

void build(Grid& g) {
  collect_segments(g.segments);
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Segment& s : g.segments) {
    x0 = std::min({x0, s.x1, s.x2});
    y0 = std::min({y0, s.y1, s.y2});
    x1 = std::max({x1, s.x1, s.x2});
    y1 = std::max({y1, s.y1, s.y2});
  }
  if (g.segments.empty()) x0 = y0 = x1 = y1 = 0;
  // About one segment per cell, at most 1024 cells a side.
  const float extent = std::max({x1 - x0, y1 - y0, 1.0f});
  const double side = std::sqrt(static_cast<double>(g.segments.size()) + 1.0);
  // 99 segments over an extent of 500 give side 10 and cells of 50; a full width of 500 then takes
  // 11 columns, the extra one holding the far edge.
  g.cell = static_cast<float>(extent / std::min(side, 1024.0));
  g.x0 = x0;
  g.y0 = y0;
  g.columns = std::min(1024, static_cast<int>((x1 - x0) / g.cell) + 1);
  g.rows = std::min(1024, static_cast<int>((y1 - y0) / g.cell) + 1);
  const std::size_t cells = static_cast<std::size_t>(g.columns) * g.rows;
  g.start.assign(cells + 1, 0);
  // Two passes: count each cell's entries, then fill them in.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<int> next;
    if (pass == 1) {
      // Counts were stored one slot up, so a running sum makes them offsets: counts 2, 0, 3 become
      // start 0, 2, 2, 5, with cell 1 empty.
      for (std::size_t c = 0; c < cells; ++c) g.start[c + 1] += g.start[c];
      g.entries.assign(g.start[cells], 0);
      next.assign(g.start.begin(), g.start.end() - 1);
    }
    for (std::size_t n = 0; n < g.segments.size(); ++n) {
      // The cells under points half a cell apart along the segment: every point of it lies in
      // one of them or next to one (the query looks a cell further).
      const Segment& s = g.segments[n];
      const double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
      // The extra step keeps the division below off zero for a segment of no length. A segment
      // crosses at most about 1449 cell lengths, so some 2898 steps, and the cap does not coarsen
      // the spacing.
      const int steps = static_cast<int>(std::min(4096.0, std::ceil(2 * length / g.cell))) + 1;
      std::size_t last = static_cast<std::size_t>(-1);
      for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / steps;
        const int c = cell_of(g, s.x1 + t * (s.x2 - s.x1), g.x0, g.columns);
        const int r = cell_of(g, s.y1 + t * (s.y2 - s.y1), g.y0, g.rows);
        const std::size_t cell = static_cast<std::size_t>(r) * g.columns + c;
        if (cell == last) continue;
        last = cell;
        if (pass == 0) ++g.start[cell + 1];
        else g.entries[next[cell]++] = static_cast<int>(n);
      }
    }
  }
  g.built = true;
}

double distance_to(const Segment& s, double x, double y) {
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((x - s.x1) * dx + (y - s.y1) * dy) / len2 : 0;
  // Past an end the distance is to that end: from (0, 0)-(10, 0) to (13, 4), t falls from 1.3 to 1
  // and the result is 5.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(x - s.x1 - t * dx, y - s.y1 - t * dy);
}

bool drawn_in(int i, const float view[4]) {
  return branch[i].circuit <= current_circuit &&
         IsWithin(view, &Gbranch[i].points[0][0], point_count(i)) != 0;
}

}  // namespace

int nearest_branch(float x, float y, float reach, const float view[4]) {
  if (show_interval) return -1;
  static Grid g;
  const std::uint64_t key = drawings_key();
  if (!g.built || g.key != key) {
    build(g);
    g.key = key;
  }
  if (g.segments.empty() || !(reach >= 0) || !std::isfinite(x) || !std::isfinite(y)) return -1;
  const int ca = cell_of(g, x - reach - g.cell, g.x0, g.columns);
  const int cb = cell_of(g, x + reach + g.cell, g.x0, g.columns);
  const int ra = cell_of(g, y - reach - g.cell, g.y0, g.rows);
  const int rb = cell_of(g, y + reach + g.cell, g.y0, g.rows);
  int best = -1;
  double best_d = reach;
  for (int r = ra; r <= rb; ++r)
    for (int c = ca; c <= cb; ++c) {
      const std::size_t cell = static_cast<std::size_t>(r) * g.columns + c;
      for (int e = g.start[cell]; e < g.start[cell + 1]; ++e) {
        const Segment& s = g.segments[g.entries[e]];
        const double d = distance_to(s, x, y);
        // A line exactly at reach still counts while nothing is found. The cheap distance test
        // comes first, so drawn_in runs only for a segment that would win.
        if (d > best_d || (d == best_d && best >= 0 && s.branch >= best)) continue;
        if (!drawn_in(s.branch, view)) continue;
        best = s.branch;
        best_d = d;
      }
    }
  return best;
}
