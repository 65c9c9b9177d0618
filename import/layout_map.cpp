// The map layout: every bus at its own coordinates, one scale for both axes, north up; a small bar
// per bus and straight branch lines between the bars. Where bars with their symbols and numbers
// would overlap, that dense part is stretched: the buses there are pushed apart, just enough, and
// every other bus stays where its coordinates put it.
//
// Steps of lay_out_map, in order, each a function below:
//   scale    the coordinates into the diagram: one scale, centred, map_margin from the edges
//   bars     the bars' length: a share of the buses' usual spacing, longer for a bus of many ends
//   boxes    the room each bus takes round its place: bar, symbols, number, a little air
//   stretch  overlapping boxes pushed apart until none overlaps; a knot of many set out in a block
//   ends     where each branch end and symbol sits along its bar, by the way it leaves
//   tables   Gbus and Gbranch: bars centred on the places, straight lines, markers halfway
// When boxes cannot be pushed apart within the diagram, the bars are made shorter and the stretch
// starts again.
#include "import/layout_map.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "import/layout.h"
#include "model/bus_numbers.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "model/symbol_sizes.h"

namespace layout {
namespace {

const double bar_share = 0.45;    // a bar's length over the usual distance to the nearest bus
const double even_share = 0.1;    // that distance at least this share of an even spread's
const int shortest_bar_steps = 7;  // steps between the ends along the shortest bar, as in the cell layout
const int generator_slots = 3;     // a generator keeps the lines beside it a step off its circle
const double text_air_px = 6;      // kept free round a bus number at the reading zoom

// ---- scale ---------------------------------------------------------------------------------------

// The coordinates in diagram units: one scale for both axes, fitted between map_margin and the
// extent's far edges less map_margin, centred.
std::vector<Point> scaled(const std::vector<Point>& pos) {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const Point& p : pos) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const double w = max_coord[0] - 2.0 * map_margin, h = max_coord[1] - 2.0 * map_margin;
  const double dx = x1 - x0, dy = y1 - y0;
  double s = std::min(dx > 0 ? w / dx : 1e300, dy > 0 ? h / dy : 1e300);
  if (s >= 1e300) s = 0;  // every bus at one place
  const double ox = map_margin + (w - dx * s) / 2, oy = map_margin + (h - dy * s) / 2;
  std::vector<Point> out(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) out[i] = {ox + (pos[i].x - x0) * s, oy + (pos[i].y - y0) * s};
  return out;
}

// ---- a grid of buckets for neighbour searches ----------------------------------------------------

struct Buckets {
  double size = 1;
  std::unordered_map<long long, std::vector<int>> at;
  static long long key(long long cx, long long cy) { return cx * 1000003LL + cy; }
  long long cell(double v) const { return static_cast<long long>(std::floor(v / size)); }
  void fill(const std::vector<Point>& p, double bucket) {
    size = bucket > 0 ? bucket : 1;
    at.clear();
    for (size_t i = 0; i < p.size(); ++i) at[key(cell(p[i].x), cell(p[i].y))].push_back(static_cast<int>(i));
  }
  const std::vector<int>* in(long long cx, long long cy) const {
    auto it = at.find(key(cx, cy));
    return it == at.end() ? nullptr : &it->second;
  }
};

// The median distance from a bus to its nearest other bus; 0 for fewer than two buses.
double median_nearest(const std::vector<Point>& p) {
  const int n = static_cast<int>(p.size());
  if (n < 2) return 0;
  Buckets b;
  b.fill(p, std::sqrt((max_coord[0] * static_cast<double>(max_coord[1])) / n));
  const long long reach = static_cast<long long>(std::ceil(std::max(max_coord[0], max_coord[1]) / b.size)) + 1;
  std::vector<double> nearest(n);
  for (int i = 0; i < n; ++i) {
    double best = 1e300;
    const long long cx = b.cell(p[i].x), cy = b.cell(p[i].y);
    // Ring r of buckets is at least (r - 1) bucket sizes away.
    for (long long r = 0; r <= reach && (r == 0 || (r - 1) * b.size < best); ++r)
      for (long long y = cy - r; y <= cy + r; ++y)
        for (long long x = cx - r; x <= cx + r; x += (y == cy - r || y == cy + r) ? 1 : 2 * r) {
          if (const std::vector<int>* list = b.in(x, y))
            for (int j : *list)
              if (j != i) best = std::min(best, std::hypot(p[j].x - p[i].x, p[j].y - p[i].y));
          if (r == 0) break;
        }
    nearest[i] = best;
  }
  std::nth_element(nearest.begin(), nearest.begin() + n / 2, nearest.end());
  return nearest[n / 2];
}

// ---- bars ----------------------------------------------------------------------------------------

// What sits along a bus's bar: its branch ends and its symbols, a slot each (a generator more).
struct Equipment {
  bool generator, load, shunt, transformer;
  int ends;
  int slots() const { return ends + (generator ? generator_slots : 0) + (load ? 1 : 0) + (shunt ? 1 : 0); }
};

std::vector<Equipment> equipment() {
  std::vector<Equipment> e(bus_num);
  for (int i = 0; i < bus_num; ++i)
    e[i] = {bus[i].type == 2 || bus[i].type == 3, bus[i].load_mw > 0, bus[i].shunt_b > 0, false, 0};
  for (int k = 0; k < branch_num; ++k)
    for (int end : {branch[k].tap_bus - 1, branch[k].z_bus - 1}) {
      ++e[end].ends;
      if (branch[k].type != 0) e[end].transformer = true;
    }
  return e;
}

// Each bar as long as `base`, or longer where its slots need more room at base's step.
std::vector<double> bar_lengths(const std::vector<Equipment>& e, double base) {
  const double step = base / shortest_bar_steps;
  std::vector<double> length(e.size());
  for (size_t i = 0; i < e.size(); ++i) length[i] = std::max(base, (e[i].slots() + 1) * step);
  return length;
}

// The symbol scale the viewer will draw these bars at (model/symbol_scale.h).
float symbols_for(const std::vector<double>& length) {
  std::vector<Bus_Graphic> bars(length.size());
  for (size_t i = 0; i < length.size(); ++i) bars[i].bar[2] = static_cast<float>(length[i]);
  return symbol_scale_for(bars.data(), static_cast<int>(bars.size()));
}

// ---- boxes ---------------------------------------------------------------------------------------

// The room a bus takes, as distances from its place, air included.
struct Box {
  double left, right, down, up;
};

// Sizes in pixels hold at the reading zoom, where a bar of `base` units is about 40 px long.
std::vector<Box> boxes_for(const std::vector<Equipment>& e, const std::vector<double>& length, double base) {
  const float ss = symbols_for(length);
  const double px = base / 40;  // diagram units per pixel at the reading zoom
  const double air = base / shortest_bar_steps;
  // The detail view's bar: 3 px times zoom times symbol scale, at zoom 1 where the diagram fills it.
  const double thickness = look::bar_width_px * ss * max_coord[0] / windW;
  const double number_offset_px = look::detail_number_offset_px * windW / max_coord[0];
  const double transformer = (look::transformer_at + look::transformer_length) * ss;
  std::vector<Box> box(e.size());
  for (size_t i = 0; i < e.size(); ++i) {
    const double digits = static_cast<double>(std::to_string(named_bus_number(static_cast<int>(i))).size());
    const double number = (std::max(number_offset_px, digits * look::digit_width_px) + text_air_px) * px;
    double up = std::max(thickness / 2, look::digit_height_px * px - look::number_drop * ss);
    double down = std::max(thickness / 2, static_cast<double>(look::number_drop * ss));
    if (e[i].generator) up = std::max(up, static_cast<double>(look::generator_length) * ss);
    if (e[i].load || e[i].shunt) down = std::max(down, static_cast<double>(look::shunt_length) * ss);
    if (e[i].transformer) {
      up = std::max(up, transformer);
      down = std::max(down, transformer);
    }
    box[i] = {length[i] / 2 + number + air / 2, length[i] / 2 + air / 2, down + air / 2, up + air / 2};
  }
  return box;
}

// ---- stretch -------------------------------------------------------------------------------------

// Keeps a box inside the diagram.
void keep_inside(Point& p, const Box& b) {
  p.x = std::min(std::max(p.x, b.left), max_coord[0] - b.right);
  p.y = std::min(std::max(p.y, b.down), max_coord[1] - b.up);
}

bool overlap(const Point& a, const Box& ba, const Point& b, const Box& bb) {
  return a.x + ba.right > b.x - bb.left && b.x + bb.right > a.x - ba.left && a.y + ba.up > b.y - bb.down &&
         b.y + bb.up > a.y - ba.down;
}

double biggest_box(const std::vector<Box>& box) {
  double biggest = 0;
  for (const Box& b : box) biggest = std::max({biggest, b.left + b.right, b.down + b.up});
  return biggest;
}

// Pushes overlapping boxes apart, each pair along the way that needs the least push, half each,
// sweep after sweep until none overlaps: the least stretch where a few crowd. False when they
// still overlap after max_sweeps (a knot of many, where pushes only pass the crowding round).
bool push_apart(std::vector<Point>& p, const std::vector<Box>& box, int max_sweeps) {
  const int n = static_cast<int>(p.size());
  const double biggest = biggest_box(box);
  Buckets buckets;
  for (int sweep = 0; sweep < max_sweeps; ++sweep) {
    for (int i = 0; i < n; ++i) keep_inside(p[i], box[i]);
    buckets.fill(p, biggest);
    bool pushed = false;
    for (int i = 0; i < n; ++i) {
      const long long cx = buckets.cell(p[i].x), cy = buckets.cell(p[i].y);
      for (long long y = cy - 1; y <= cy + 1; ++y)
        for (long long x = cx - 1; x <= cx + 1; ++x) {
          const std::vector<int>* list = buckets.in(x, y);
          if (!list) continue;
          for (int j : *list) {
            if (j <= i) continue;
            Point &a = p[i], &b = p[j];
            const Box &ba = box[i], &bb = box[j];
            // How far b must go right, left, up or down of a (each positive while they overlap).
            const double need[4] = {a.x + ba.right - (b.x - bb.left), b.x + bb.right - (a.x - ba.left),
                                    a.y + ba.up - (b.y - bb.down), b.y + bb.up - (a.y - ba.down)};
            if (need[0] <= 0 || need[1] <= 0 || need[2] <= 0 || need[3] <= 0) continue;
            int way = 0;
            for (int w = 1; w < 4; ++w)
              if (need[w] < need[way]) way = w;
            const double half = need[way] / 2 + 1e-6 * biggest;
            const double sign = way == 0 || way == 2 ? 1 : -1;
            if (way < 2) {
              a.x -= sign * half;
              b.x += sign * half;
            } else {
              a.y -= sign * half;
              b.y += sign * half;
            }
            pushed = true;
          }
        }
    }
    if (!pushed) return true;
  }
  return false;
}

// The groups of buses whose boxes overlap, directly or through others (union-find).
std::vector<std::vector<int>> crowds(const std::vector<Point>& p, const std::vector<Box>& box) {
  const int n = static_cast<int>(p.size());
  std::vector<int> parent(n);
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  Buckets buckets;
  buckets.fill(p, biggest_box(box));
  for (int i = 0; i < n; ++i) {
    const long long cx = buckets.cell(p[i].x), cy = buckets.cell(p[i].y);
    for (long long y = cy - 1; y <= cy + 1; ++y)
      for (long long x = cx - 1; x <= cx + 1; ++x)
        if (const std::vector<int>* list = buckets.in(x, y))
          for (int j : *list)
            if (j > i && overlap(p[i], box[i], p[j], box[j])) parent[root(j)] = root(i);
  }
  std::vector<std::vector<int>> by_root(n);
  for (int i = 0; i < n; ++i) by_root[root(i)].push_back(i);
  std::vector<std::vector<int>> out;
  for (std::vector<int>& g : by_root)
    if (g.size() > 1) out.push_back(std::move(g));
  return out;
}

// A crowd set out in a block of cells round its middle, each cell as large as its largest box, its
// buses in the order they lie across and up (each the free cell nearest its rank's spot, in
// rings): no two overlap, and west stays west, north north. The block is kept inside the diagram;
// false when it is larger than the diagram.
bool set_out_in_block(std::vector<Point>& p, const std::vector<Box>& box, const std::vector<int>& crowd) {
  const int k = static_cast<int>(crowd.size());
  double w = 0, h = 0, mx = 0, my = 0;
  for (int i : crowd) {
    w = std::max(w, box[i].left + box[i].right);
    h = std::max(h, box[i].down + box[i].up);
    mx += p[i].x / k;
    my += p[i].y / k;
  }
  const int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(k * h / w)))), rows = (k + cols - 1) / cols;
  if (cols * w > max_coord[0] || rows * h > max_coord[1]) return false;
  const double x0 = std::min(std::max(mx - cols * w / 2, 0.0), max_coord[0] - cols * w);
  const double y0 = std::min(std::max(my - rows * h / 2, 0.0), max_coord[1] - rows * h);
  std::vector<double> fx(k), fy(k);
  std::vector<int> by(k);
  std::iota(by.begin(), by.end(), 0);
  std::stable_sort(by.begin(), by.end(), [&](int a, int b) { return p[crowd[a]].x < p[crowd[b]].x; });
  for (int r = 0; r < k; ++r) fx[by[r]] = (r + 0.5) / k * cols - 0.5;
  std::stable_sort(by.begin(), by.end(), [&](int a, int b) { return p[crowd[a]].y < p[crowd[b]].y; });
  for (int r = 0; r < k; ++r) fy[by[r]] = (r + 0.5) / k * rows - 0.5;
  std::vector<char> taken(static_cast<size_t>(cols) * rows, 0);
  for (int m = 0; m < k; ++m) {
    const int c0 = std::min(cols - 1, std::max(0, static_cast<int>(std::lround(fx[m]))));
    const int r0 = std::min(rows - 1, std::max(0, static_cast<int>(std::lround(fy[m]))));
    double best = 1e300;
    int bc = 0, br = 0;
    for (int ring = 0; ring <= std::max(cols, rows); ++ring) {
      if (ring > 1 && (ring - 1.0) * (ring - 1.0) > best) break;
      for (int r = r0 - ring; r <= r0 + ring; ++r) {
        if (r < 0 || r >= rows) continue;
        const bool edge = r == r0 - ring || r == r0 + ring;
        for (int c = c0 - ring; c <= c0 + ring; c += edge ? 1 : std::max(1, 2 * ring)) {
          if (c < 0 || c >= cols || taken[static_cast<size_t>(r) * cols + c]) continue;
          const double d = (c - fx[m]) * (c - fx[m]) + (r - fy[m]) * (r - fy[m]);
          if (d < best) {
            best = d;
            bc = c;
            br = r;
          }
        }
      }
    }
    taken[static_cast<size_t>(br) * cols + bc] = 1;
    const int i = crowd[m];
    p[i] = {x0 + bc * w + box[i].left, y0 + br * h + box[i].down};
  }
  return true;
}

// Overlapping boxes pushed apart; a crowd the pushes cannot clear set out in a block, and pushed
// again with its neighbours. False when the buses do not fit in the diagram this way.
bool stretch(std::vector<Point>& p, const std::vector<Box>& box) {
  for (int round = 0; round < 12; ++round) {
    if (push_apart(p, box, 60)) return true;
    for (const std::vector<int>& crowd : crowds(p, box))
      if (!set_out_in_block(p, box, crowd)) return false;
  }
  return false;
}

// ---- ends ----------------------------------------------------------------------------------------

// Where the tap [0] and z [1] end of each branch meets its bar, and each bus's symbols: along the
// bar by the way each leaves, leftward ones at the left, upright ones (the symbols) in the middle,
// so that lines leaving one bar do not cross beside it.
struct Ends {
  std::vector<double> x[2];                     // per branch
  std::vector<double> gen_x, load_x, shunt_x;   // per bus
};

Ends place_ends(const std::vector<Point>& p, const std::vector<Equipment>& e, const std::vector<double>& length) {
  const int n = bus_num, m = branch_num;
  struct Item {
    double way;  // cos of the angle it leaves at: -1 leftward, 1 rightward
    int branch;  // -1 generator, -2 load, -3 shunt
    int end;
    int slots;
  };
  std::vector<std::vector<Item>> items(n);
  for (int i = 0; i < n; ++i) {
    if (e[i].generator) items[i].push_back({0, -1, 0, generator_slots});
    if (e[i].load) items[i].push_back({0, -2, 0, 1});
    if (e[i].shunt) items[i].push_back({0, -3, 0, 1});
  }
  for (int k = 0; k < m; ++k) {
    const int ends[2] = {branch[k].tap_bus - 1, branch[k].z_bus - 1};
    for (int s = 0; s < 2; ++s) {
      const Point &from = p[ends[s]], &to = p[ends[1 - s]];
      const double d = std::hypot(to.x - from.x, to.y - from.y);
      items[ends[s]].push_back({d > 0 ? (to.x - from.x) / d : 0, k, s, 1});
    }
  }
  Ends out;
  out.x[0].assign(m, 0);
  out.x[1].assign(m, 0);
  out.gen_x.assign(n, 0);
  out.load_x.assign(n, 0);
  out.shunt_x.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    std::vector<Item>& list = items[i];
    std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) { return a.way < b.way; });
    const int slots = e[i].slots();
    const double left = p[i].x - length[i] / 2, step = length[i] / (slots + 1);
    int used = 0;
    for (const Item& it : list) {
      const double x = left + (used + 1 + (it.slots - 1) / 2.0) * step;
      used += it.slots;
      if (it.branch >= 0) out.x[it.end][it.branch] = x;
      else (it.branch == -1 ? out.gen_x : it.branch == -2 ? out.load_x : out.shunt_x)[i] = x;
    }
  }
  return out;
}

// ---- tables --------------------------------------------------------------------------------------

void write_tables(const std::vector<Point>& p, const std::vector<double>& length, const Ends& ends) {
  for (int i = 0; i < bus_num; ++i) {
    Bus_Graphic& g = Gbus[i];
    g = Bus_Graphic{};
    g.bar[0] = static_cast<float>(p[i].x - length[i] / 2);
    g.bar[2] = static_cast<float>(p[i].x + length[i] / 2);
    g.bar[1] = g.bar[3] = static_cast<float>(p[i].y);
    g.gen_dir = 1;
    g.load_dir = g.shunt_dir = 2;
    g.gen_x = static_cast<float>(ends.gen_x[i]);
    g.load_x = static_cast<float>(ends.load_x[i]);
    g.shunt_x = static_cast<float>(ends.shunt_x[i]);
    g.gen_y = g.load_y = g.shunt_y = g.bar[1];
  }
  const float symbols = symbol_scale_for(Gbus.data(), bus_num);  // as the viewer will draw them
  for (int k = 0; k < branch_num; ++k) {
    const int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    const float xa = static_cast<float>(ends.x[0][k]), ya = Gbus[a].bar[1];
    const float xb = static_cast<float>(ends.x[1][k]), yb = Gbus[b].bar[1];
    Branch_Graphic& g = Gbranch[k];
    g = Branch_Graphic{};
    int v = 0;
    g.points[v][0] = xa;
    g.points[v++][1] = ya;
    if (branch[k].type != 0) {  // the transformer symbol on a short leg out of the tap end's bar
      const bool up = yb >= ya;
      g.points[v][0] = xa;
      g.points[v++][1] = ya + (up ? 1 : -1) * look::transformer_at * symbols;
      g.points[v][0] = up ? -1.0f : -2.0f;
      g.points[v++][1] = 0;
      // The line goes on from the symbol's far end (the marker is worked out along it).
      g.points[v][0] = xa;
      g.points[v][1] = g.points[v - 2][1] + (up ? 1 : -1) * look::transformer_length * symbols;
      ++v;
    }
    g.points[v][0] = xb;
    g.points[v++][1] = yb;
    g.npoints = v;
    set_marker(g);
  }
}

}  // namespace

int lay_out_map(const std::vector<Point>& pos) {
  const int n = bus_num;
  const std::vector<Point> place = scaled(pos);
  const std::vector<Equipment> e = equipment();
  // The buses' usual spacing, but not below a tenth of what they would have spread evenly over the
  // diagram: a knot of buses given almost one place is stretched rather than drawn in dots.
  const double even = std::sqrt((max_coord[0] - 2.0 * map_margin) * (max_coord[1] - 2.0 * map_margin) / std::max(n, 1));
  const double spacing = std::max(median_nearest(place), even_share * even);
  double base = std::min<double>(full_size_bar, bar_share * spacing);
  std::vector<Point> p;
  std::vector<double> length;
  for (int attempt = 0;; ++attempt) {
    length = bar_lengths(e, base);
    const std::vector<Box> box = boxes_for(e, length, base);
    p = place;
    if (stretch(p, box) || attempt == 40) break;
    base *= 0.7;  // too crowded for bars this long: shorter ones, and their symbols smaller
  }
  write_tables(p, length, place_ends(p, e, length));
  int moved = 0;
  for (int i = 0; i < n; ++i) moved += p[i].x != place[i].x || p[i].y != place[i].y;
  return moved;
}

}  // namespace layout
