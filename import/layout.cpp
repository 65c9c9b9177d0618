// One-line diagram layout: Graphviz (neato) positions, a grid of cells, slots on the bars, channel routes.
//
// Sections: graph layout (Graphviz) | grid | bars and slots | routes | layout_network.
#include "import/layout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include "model/state.h"
#include "model/work_progress.h"

namespace {

const float margin = 50;        // diagram units kept free along every edge
const float symbol_reach = 36;  // generator symbol length (34.5) and a little air
const float min_pitch = 14;     // between two attachments on a bar, when the cell allows it
const float transformer_at = 8; // transformer symbol starts this far out of the bar

struct Point {
  double x, y;
};

// ---- graph layout (Graphviz) --------------------------------------------------------------------

// Graphviz's positions of the buses (any units); the graph joins buses sharing a branch. engine:
// nullptr chooses by size.
bool graphviz_positions(std::vector<Point>* pos, std::string* error, const char* program, const char* forced) {
  int n = bus_num;
  GVC_t* gvc = gvContext();
  Agraph_t* g = agopen(const_cast<char*>("network"), Agundirected, nullptr);
  const char* engine = forced ? forced : n <= neato_max_buses ? "neato" : "sfdp";
  const bool small = std::string(engine) == "neato";
  // Same input, same layout: neato starts from a regular placement; sfdp from its fixed seed.
  if (small) agattr(g, AGRAPH, const_cast<char*>("start"), const_cast<char*>("regular"));
  agattr(g, AGNODE, const_cast<char*>("shape"), const_cast<char*>("point"));
  // Points carry no text: an empty label keeps Graphviz from measuring the node names with its
  // font plugin, whose cached font name is freed with the context (a second layout in one process
  // read freed memory) and whose font set is never released.
  agattr(g, AGNODE, const_cast<char*>("label"), const_cast<char*>(""));
  std::vector<Agnode_t*> nodes(n);
  for (int i = 0; i < n; ++i) nodes[i] = agnode(g, const_cast<char*>(std::to_string(i + 1).c_str()), 1);
  for (int k = 0; k < branch_num; ++k) {
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    if (a < 0 || a >= n || b < 0 || b >= n || a == b) continue;
    if (!agedge(g, nodes[a], nodes[b], nullptr, 0)) agedge(g, nodes[a], nodes[b], nullptr, 1);
  }
  // Seconds expected on this machine (measured, see neato_max_buses), for the progress line.
  double expected = small ? 0.3 * std::pow(n / 500.0, 2.6) : 0.3 * n / 1000.0 * std::log2(n / 100.0 + 1) / 3.46;
  bool ok = false;
  run_with_progress(program, "laying out " + std::to_string(n) + " buses with Graphviz " + engine, expected,
                    [&] { ok = gvLayout(gvc, g, engine) == 0; });
  if (ok) {
    pos->resize(n);
    for (int i = 0; i < n; ++i) (*pos)[i] = {ND_coord(nodes[i]).x, ND_coord(nodes[i]).y};
    gvFreeLayout(gvc, g);
  } else {
    *error = std::string("Graphviz could not lay the network out with ") + engine + " (is its " + engine +
             " plugin installed?)";
  }
  agclose(g);
  gvFreeContext(gvc);
  return ok;
}

// ---- grid ---------------------------------------------------------------------------------------

struct Grid {
  int cols = 1, rows = 1;
  float cell_w = 0, cell_h = 0;
  float x(int col) const { return margin + (col + 0.5f) * cell_w; }
  float y(int row) const { return margin + (row + 0.5f) * cell_h; }
  float boundary_x(int c) const { return margin + c * cell_w; }  // between columns c-1 and c
  float boundary_y(int r) const { return margin + r * cell_h; }
};

// About 1.3 cells per bus, cells close to square, never lower than two symbol lengths while that
// keeps them at least half as wide as tall; beyond that (networks of well over 500 buses in the
// same extent) square cells, whose symbols only a close zoom shows apart.
Grid make_grid(int n) {
  Grid g;
  float w = max_coord[0] - 2 * margin, h = max_coord[1] - 2 * margin;
  int cells = std::max(4, static_cast<int>(std::ceil(n * 1.3)));
  int max_rows = std::max(1, static_cast<int>(h / (2 * symbol_reach + 6)));
  int square_rows = std::max(1, static_cast<int>(std::lround(std::sqrt(cells * h / w))));
  g.rows = std::min(max_rows, square_rows);
  int capped_cols = (cells + g.rows - 1) / g.rows;
  if (w / capped_cols < h / g.rows / 2) g.rows = square_rows;
  g.cols = (cells + g.rows - 1) / g.rows;
  g.cell_w = w / g.cols;
  g.cell_h = h / g.rows;
  return g;
}

// Graphviz's positions spread over the grid by their x and y ranks, in cells (fractional).
void spots_by_rank(const std::vector<Point>& pos, const Grid& g, std::vector<double>* fx, std::vector<double>* fy) {
  int n = static_cast<int>(pos.size());
  fx->resize(n);
  fy->resize(n);
  std::vector<int> by(n);
  std::iota(by.begin(), by.end(), 0);
  std::stable_sort(by.begin(), by.end(), [&](int a, int b) { return pos[a].x < pos[b].x; });
  for (int r = 0; r < n; ++r) (*fx)[by[r]] = n > 1 ? (r + 0.5) / n * g.cols - 0.5 : (g.cols - 1) / 2.0;
  std::stable_sort(by.begin(), by.end(), [&](int a, int b) { return pos[a].y < pos[b].y; });
  for (int r = 0; r < n; ++r) (*fy)[by[r]] = n > 1 ? (r + 0.5) / n * g.rows - 0.5 : (g.rows - 1) / 2.0;
}

// The user's positions scaled into the grid as they are: one scale for both axes, centred.
void spots_by_scale(const std::vector<Point>& pos, const Grid& g, std::vector<double>* fx, std::vector<double>* fy) {
  int n = static_cast<int>(pos.size());
  fx->resize(n);
  fy->resize(n);
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const Point& p : pos) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // In diagram units over the cells' centres, then back to cells.
  double w = (g.cols - 1) * g.cell_w, h = (g.rows - 1) * g.cell_h;
  double dx = x1 - x0, dy = y1 - y0;
  double scale = std::min(dx > 0 ? w / dx : 1e300, dy > 0 ? h / dy : 1e300);
  if (scale >= 1e300) scale = 0;
  double ox = (w - dx * scale) / 2, oy = (h - dy * scale) / 2;
  for (int i = 0; i < n; ++i) {
    (*fx)[i] = g.cell_w > 0 ? (ox + (pos[i].x - x0) * scale) / g.cell_w : 0;
    (*fy)[i] = g.cell_h > 0 ? (oy + (pos[i].y - y0) * scale) / g.cell_h : 0;
  }
}

// Buses without coordinates at the mean of their placed neighbours, a little apart, layer by
// layer outwards; a part of the network with none placed at the middle of the rest.
std::vector<Point> positions_from(const Bus_Coordinates& c) {
  int n = bus_num;
  std::vector<Point> pos(n);
  std::vector<bool> placed(n);
  std::vector<std::vector<int>> next(n);
  for (int k = 0; k < branch_num; ++k) {
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    if (a < 0 || a >= n || b < 0 || b >= n || a == b) continue;
    next[a].push_back(b);
    next[b].push_back(a);
  }
  double x0 = 1e300, x1 = -1e300, cx = 0, cy = 0;
  int given = 0;
  for (int i = 0; i < n && i < static_cast<int>(c.given.size()); ++i)
    if (c.given[i]) {
      pos[i] = {c.x[i], c.y[i]};
      placed[i] = true;
      x0 = std::min(x0, c.x[i]);
      x1 = std::max(x1, c.x[i]);
      cx += c.x[i];
      cy += c.y[i];
      ++given;
    }
  double step = given > 1 && x1 > x0 ? (x1 - x0) / 200 : 1;
  if (given) {
    cx /= given;
    cy /= given;
  }
  for (bool progress = true; progress;) {
    progress = false;
    std::vector<int> layer;
    for (int i = 0; i < n; ++i) {
      if (placed[i]) continue;
      for (int j : next[i])
        if (placed[j]) {
          layer.push_back(i);
          break;
        }
    }
    for (size_t l = 0; l < layer.size(); ++l) {
      int i = layer[l];
      double sx = 0, sy = 0;
      int m = 0;
      for (int j : next[i])
        if (placed[j]) {
          sx += pos[j].x;
          sy += pos[j].y;
          ++m;
        }
      double angle = 2.399963 * i;  // the golden angle: neighbours of one bus do not stack
      pos[i] = {sx / m + step * std::cos(angle), sy / m + step * std::sin(angle)};
      progress = true;
    }
    for (int i : layer) placed[i] = true;
  }
  for (int i = 0; i < n; ++i)
    if (!placed[i]) {
      double angle = 2.399963 * i;
      pos[i] = {cx + step * std::cos(angle), cy + step * std::sin(angle)};
    }
  return pos;
}

// Gives each bus the free cell nearest to its spot (best-connected buses choose first).
std::vector<std::pair<int, int>> assign_cells(const std::vector<double>& fx, const std::vector<double>& fy,
                                              const Grid& g, const std::vector<int>& degree) {
  int n = static_cast<int>(fx.size());

  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return degree[a] > degree[b]; });
  std::vector<bool> taken(static_cast<size_t>(g.cols) * g.rows);
  std::vector<std::pair<int, int>> cell(n);
  // Rings of cells around the spot, outwards, until no farther ring can hold a nearer free cell;
  // among cells as near, the first in row order (as a scan of the whole grid would pick).
  for (int i : order) {
    double best = 1e300;
    int bc = 0, br = 0;
    int c0 = std::min(g.cols - 1, std::max(0, static_cast<int>(std::lround(fx[i]))));
    int r0 = std::min(g.rows - 1, std::max(0, static_cast<int>(std::lround(fy[i]))));
    // A cell of ring k is at least k - 0.5 from a spot in cell (c0, r0), farther from one off the grid.
    for (int k = 0; k <= std::max(g.cols, g.rows); ++k) {
      double reach = k - 0.5;
      if (k > 0 && reach > 0 && reach * reach > best + 1e-9) break;
      for (int r = r0 - k; r <= r0 + k; ++r) {
        if (r < 0 || r >= g.rows) continue;
        bool edge_row = r == r0 - k || r == r0 + k;
        for (int c = c0 - k; c <= c0 + k; c += edge_row ? 1 : 2 * k) {
          if (c >= 0 && c < g.cols && !taken[static_cast<size_t>(r) * g.cols + c]) {
            double d = (c - fx[i]) * (c - fx[i]) + (r - fy[i]) * (r - fy[i]);
            if (d < best || (d == best && (r < br || (r == br && c < bc)))) { best = d; bc = c; br = r; }
          }
        }
      }
    }
    taken[static_cast<size_t>(br) * g.cols + bc] = true;
    cell[i] = {bc, br};
  }
  return cell;
}

// ---- bars and slots -----------------------------------------------------------------------------

// What hangs on one side of a bar, in left-to-right order.
struct Attachment {
  double order;  // sort key: where the other end lies
  int branch;    // -1 for an equipment symbol
  int kind;      // equipment: 0 generator, 1 load, 2 shunt
};

struct Bar {
  std::vector<Attachment> up, down;
  float x1 = 0, x2 = 0, y = 0;
  float pitch = 0;
  float slot_x(size_t s) const { return x1 + pitch * (s + 1); }
};

// ---- routes -------------------------------------------------------------------------------------

// Lanes of one channel: each route using it gets its own offset from the channel's middle line.
struct Channel {
  int users = 0;
  int next = 0;
};

float lane_offset(Channel& ch, float half_width, float widest) {
  int lane = ch.next++;
  int n = std::max(1, ch.users);
  float spacing = std::min(widest, 2 * half_width / (n + 1));
  return (lane - (n - 1) / 2.0f) * spacing;
}

void set_marker(Branch_Graphic& g) {
  // The marker sits halfway along the drawn length (symbol codes skipped).
  std::vector<Point> p;
  for (int v = 0; v < g.npoints; ++v)
    if (g.points[v][0] > 0) p.push_back({g.points[v][0], g.points[v][1]});
  double total = 0;
  for (size_t v = 1; v < p.size(); ++v) total += std::hypot(p[v].x - p[v - 1].x, p[v].y - p[v - 1].y);
  double half = total / 2;
  g.marker_x = static_cast<float>(p.empty() ? 0 : p[0].x);
  g.marker_y = static_cast<float>(p.empty() ? 0 : p[0].y);
  for (size_t v = 1; v < p.size(); ++v) {
    double len = std::hypot(p[v].x - p[v - 1].x, p[v].y - p[v - 1].y);
    if (half <= len && len > 0) {
      g.marker_x = static_cast<float>(p[v - 1].x + (p[v].x - p[v - 1].x) * half / len);
      g.marker_y = static_cast<float>(p[v - 1].y + (p[v].y - p[v - 1].y) * half / len);
      return;
    }
    half -= len;
  }
}

}  // namespace

// ---- layout_network -----------------------------------------------------------------------------

bool graphviz_layout_only(const char* engine, std::string* error) {
  std::vector<Point> pos;
  return graphviz_positions(&pos, error, "gridday-bench-import", engine);
}

bool layout_network(std::string* error, const Bus_Coordinates* coords, const char* program) {
  int n = bus_num, m = branch_num;
  if (n <= 0) return true;
  Grid grid = make_grid(n);
  std::vector<double> fx, fy;
  if (coords && coords->missing < n) {
    spots_by_scale(positions_from(*coords), grid, &fx, &fy);
  } else {
    std::vector<Point> pos;
    if (!graphviz_positions(&pos, error, program, nullptr)) return false;
    spots_by_rank(pos, grid, &fx, &fy);
  }

  std::vector<int> degree(n);
  for (int k = 0; k < m; ++k) {
    ++degree[branch[k].tap_bus - 1];
    ++degree[branch[k].z_bus - 1];
  }
  std::vector<std::pair<int, int>> cell = assign_cells(fx, fy, grid, degree);

  // Which side of its bar each branch end leaves from: towards the other end's row (up when level).
  std::vector<Bar> bars(n);
  auto leaves_up = [&](int from, int to) { return cell[to].second >= cell[from].second; };
  for (int i = 0; i < n; ++i) {
    if (bus[i].type == 2 || bus[i].type == 3) bars[i].up.push_back({-1e9, -1, 0});
    if (bus[i].load_mw > 0) bars[i].down.push_back({-1e9, -1, 1});
    if (bus[i].shunt_b > 0) bars[i].down.push_back({-1e9 + 1, -1, 2});
  }
  for (int k = 0; k < m; ++k) {
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    Bar& from = bars[a];
    Bar& to = bars[b];
    // Same row: both ends leave upwards; otherwise the lower bar from its top, the upper from below.
    (leaves_up(a, b) ? from.up : from.down).push_back({static_cast<double>(cell[b].first) + k * 1e-6, k, 0});
    (leaves_up(b, a) ? to.up : to.down).push_back({static_cast<double>(cell[a].first) + k * 1e-6, k, 0});
  }
  for (int i = 0; i < n; ++i) {
    Bar& bar = bars[i];
    auto by_order = [](const Attachment& p, const Attachment& q) { return p.order < q.order; };
    std::stable_sort(bar.up.begin(), bar.up.end(), by_order);
    std::stable_sort(bar.down.begin(), bar.down.end(), by_order);
    size_t slots = std::max<size_t>(1, std::max(bar.up.size(), bar.down.size()));
    float longest = grid.cell_w * 0.7f;
    // Wider cells (small networks) get wider bars, so they read at the overview's scale.
    bar.pitch = std::min(std::max(min_pitch, grid.cell_w / 14), longest / (slots + 1));
    float length = bar.pitch * (slots + 1);
    float cx = grid.x(cell[i].first);
    bar.x1 = cx - length / 2;
    bar.x2 = cx + length / 2;
    bar.y = grid.y(cell[i].second);

    Bus_Graphic& g = Gbus[i];
    g = Bus_Graphic{};
    g.bar[0] = bar.x1;
    g.bar[1] = bar.y;
    g.bar[2] = bar.x2;
    g.bar[3] = bar.y;
    // Symbols sit on their own slot, generator above, load and shunt below, anchored on the bar.
    g.gen_dir = 1;
    g.load_dir = g.shunt_dir = 2;
    g.gen_x = g.load_x = g.shunt_x = static_cast<float>(cx);
    g.gen_y = g.load_y = g.shunt_y = bar.y;
    for (size_t s = 0; s < bar.up.size(); ++s)
      if (bar.up[s].branch < 0) g.gen_x = bar.slot_x(s);
    for (size_t s = 0; s < bar.down.size(); ++s) {
      if (bar.down[s].branch >= 0) continue;
      (bar.down[s].kind == 1 ? g.load_x : g.shunt_x) = bar.slot_x(s);
    }
  }

  // Where each branch end attaches: x on its bar, and which way it leaves.
  std::vector<float> end_x[2];
  end_x[0].assign(m, 0);
  end_x[1].assign(m, 0);
  for (int i = 0; i < n; ++i)
    for (const std::vector<Attachment>* side : {&bars[i].up, &bars[i].down})
      for (size_t s = 0; s < side->size(); ++s) {
        int k = (*side)[s].branch;
        if (k < 0) continue;
        end_x[branch[k].tap_bus - 1 == i ? 0 : 1][k] = bars[i].slot_x(s);
      }

  // Routes: out of bar A to the channel beside it, along a column channel when the rows are not
  // neighbours, along the channel beside bar B, into it. Channel lanes keep parallel runs apart.
  std::map<std::pair<int, int>, Channel> channels;  // (0, boundary row) horizontal, (1, boundary col) vertical
  struct Plan {
    int ha, hb, v;  // channel indices; v < 0 when no column channel is needed
    bool up_a, up_b;
  };
  std::vector<Plan> plans(m);
  for (int k = 0; k < m; ++k) {
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    Plan p;
    p.up_a = leaves_up(a, b);
    p.up_b = leaves_up(b, a);
    p.ha = cell[a].second + (p.up_a ? 1 : 0);
    p.hb = cell[b].second + (p.up_b ? 1 : 0);
    p.v = -1;
    // The column channel beside A on B's side (the right one when they share a column).
    if (p.ha != p.hb) p.v = cell[b].first < cell[a].first ? cell[a].first : cell[a].first + 1;
    plans[k] = p;
    ++channels[{0, p.ha}].users;
    if (p.hb != p.ha) ++channels[{0, p.hb}].users;
    if (p.v >= 0) ++channels[{1, p.v}].users;
  }
  float h_half = std::max(2.0f, grid.cell_h / 2 - symbol_reach);
  float v_half = std::max(2.0f, grid.cell_w * 0.15f - 2);
  float widest_lane = std::max(6.0f, std::min(grid.cell_w, grid.cell_h) / 25);
  for (int k = 0; k < m; ++k) {
    const Plan& p = plans[k];
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    float xa = end_x[0][k], xb = end_x[1][k];
    float ya = bars[a].y, yb = bars[b].y;
    float yha = grid.boundary_y(p.ha) + lane_offset(channels[{0, p.ha}], h_half, widest_lane);
    float yhb = p.hb == p.ha ? yha : grid.boundary_y(p.hb) + lane_offset(channels[{0, p.hb}], h_half, widest_lane);
    std::vector<std::pair<float, float>> v;
    v.push_back({xa, ya});
    if (branch[k].type != 0) {  // the transformer symbol on the first leg, 10 units long
      float s = p.up_a ? 1.0f : -1.0f;
      v.push_back({xa, ya + s * transformer_at});
      v.push_back({p.up_a ? -1.0f : -2.0f, 0});
    }
    v.push_back({xa, yha});
    if (p.v >= 0) {
      float xv = grid.boundary_x(p.v) + lane_offset(channels[{1, p.v}], v_half, widest_lane);
      v.push_back({xv, yha});
      v.push_back({xv, yhb});
    }
    v.push_back({xb, yhb});
    v.push_back({xb, yb});
    Branch_Graphic& g = Gbranch[k];
    g = Branch_Graphic{};
    g.npoints = static_cast<int>(std::min<size_t>(v.size(), MAX_POINTS));
    for (int i = 0; i < g.npoints; ++i) {
      g.points[i][0] = v[i].first;
      g.points[i][1] = v[i].second;
    }
    set_marker(g);
  }
  return true;
}
