// One-line diagram layout: Graphviz positions, a grid of cells, slots on the bars, channel routes.
//
// Sections: graph layout (Graphviz) | grid | reading scale | channels | routes | layout_network.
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

#include "model/bus_numbers.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "model/symbol_sizes.h"
#include "model/work_progress.h"

namespace {

const float margin = 50;        // diagram units kept free along every edge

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
};

// About 1.3 cells per bus in the given rows, or (rows 0) as many rows as make the cells about
// square in the diagram's extent; the reading scale then sizes each row and column by what it holds.
Grid make_grid(int n, int rows) {
  Grid g;
  float w = max_coord[0] - 2 * margin, h = max_coord[1] - 2 * margin;
  int cells = std::max(4, static_cast<int>(std::ceil(n * 1.3)));
  g.rows = rows > 0 ? std::min(rows, cells) : std::max(1, static_cast<int>(std::lround(std::sqrt(cells * h / w))));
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

// ---- reading scale ------------------------------------------------------------------------------
//
// The diagram is first laid out in "reading pixels", as it is read at the zoom where a bar is
// about 40 px long, then scaled into the diagram's extent: at that zoom lines keep their distances
// and texts their room, whatever the size of the network. Symbols are drawn in diagram units, so
// their room depends on the scale (s, reading pixels per unit) found by fitting.

const float step_px = 6;            // between attachments along a bar, and between lanes of a channel
const int shortest_bar_steps = 7;   // a bar is at least 42 px at the reading zoom
const float text_air_px = 6;        // kept free around texts

// What hangs on one side of a bar, in left-to-right order. Up-side attachments sit on odd steps
// from the bar's left end, down-side ones on even steps, and the bars of a column all start at
// the same x: the legs of a row going up and of the row above coming down never share an x.
struct Attachment {
  double order;  // sort key: where the other end lies
  int branch;    // -1 for an equipment symbol
  int kind;      // equipment: 0 generator, 1 load, 2 shunt
};

struct Bar {
  std::vector<Attachment> up, down;
  int steps = shortest_bar_steps;  // length in steps
  static float up_step(size_t s) { return 2.0f * s + 1; }
  static float down_step(size_t s) { return 2.0f * s + 2; }
};

// ---- channels -----------------------------------------------------------------------------------

// One run of a route along a channel, between two places along it (keys that sort as the places do).
struct Run {
  double lo, hi;
  int route;
  int lane = 0;
};

// Lanes by interval partitioning: runs that overlap along the channel get different lanes, runs
// that do not may share one; as many lanes as runs overlap at the busiest place. Returns that count.
int assign_lanes(std::vector<Run*>& runs) {
  std::sort(runs.begin(), runs.end(), [](const Run* a, const Run* b) {
    return a->lo != b->lo ? a->lo < b->lo : a->route < b->route;
  });
  std::vector<double> lane_end;  // where the last run of each lane ends
  for (Run* r : runs) {
    int chosen = -1;
    for (size_t l = 0; l < lane_end.size(); ++l)
      if (lane_end[l] < r->lo) {
        chosen = static_cast<int>(l);
        break;
      }
    if (chosen < 0) {
      chosen = static_cast<int>(lane_end.size());
      lane_end.push_back(0);
    }
    lane_end[chosen] = r->hi;
    r->lane = chosen;
  }
  return static_cast<int>(lane_end.size());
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

// ---- routes --------------------------------------------------------------------------------------

// Lays the network out on a grid of the given rows and columns, the buses at their spots (in
// cells), and returns the scale it needs across and up (reading pixels per unit: the larger one
// is the layout's). Writes Gbus and Gbranch only when write is set.
std::pair<float, float> lay_out_on(const Grid& grid, const std::vector<double>& fx, const std::vector<double>& fy,
                                   bool write) {
  int n = bus_num, m = branch_num;
  std::vector<int> degree(n);
  for (int k = 0; k < m; ++k) {
    ++degree[branch[k].tap_bus - 1];
    ++degree[branch[k].z_bus - 1];
  }
  std::vector<std::pair<int, int>> cell = assign_cells(fx, fy, grid, degree);
  const int cols = grid.cols, rows = grid.rows;

  // Which side of its bar each branch end leaves from: towards the other end's row (up when level).
  // The generator stands at the right end of the up side, its MW/MVAR texts right of it, clear of
  // the bar's other legs; load and shunt at the left end of the down side.
  std::vector<Bar> bars(n);
  auto leaves_up = [&](int from, int to) { return cell[to].second >= cell[from].second; };
  for (int i = 0; i < n; ++i) {
    if (bus[i].type == 2 || bus[i].type == 3) bars[i].up.push_back({1e9, -1, 0});
    if (bus[i].load_mw > 0) bars[i].down.push_back({-1e9, -1, 1});
    if (bus[i].shunt_b > 0) bars[i].down.push_back({-1e9 + 1, -1, 2});
  }
  for (int k = 0; k < m; ++k) {
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    (leaves_up(a, b) ? bars[a].up : bars[a].down).push_back({static_cast<double>(cell[b].first) + k * 1e-6, k, 0});
    (leaves_up(b, a) ? bars[b].up : bars[b].down).push_back({static_cast<double>(cell[a].first) + k * 1e-6, k, 0});
  }
  std::vector<float> end_step[2];  // where each branch end attaches: steps from its bar's left end
  end_step[0].assign(m, 0);
  end_step[1].assign(m, 0);
  for (int i = 0; i < n; ++i) {
    Bar& bar = bars[i];
    auto by_order = [](const Attachment& p, const Attachment& q) { return p.order < q.order; };
    std::stable_sort(bar.up.begin(), bar.up.end(), by_order);
    std::stable_sort(bar.down.begin(), bar.down.end(), by_order);
    int most = static_cast<int>(std::max(bar.up.size(), bar.down.size()));
    bar.steps = std::max(shortest_bar_steps, 2 * most + 1);
    for (int side = 0; side < 2; ++side) {
      const std::vector<Attachment>& list = side == 0 ? bar.up : bar.down;
      for (size_t s = 0; s < list.size(); ++s) {
        int k = list[s].branch;
        if (k >= 0) end_step[branch[k].tap_bus - 1 == i ? 0 : 1][k] = side == 0 ? Bar::up_step(s) : Bar::down_step(s);
      }
    }
  }

  // Routes: out of bar A to the row channel beside it, along a column channel when the rows are not
  // neighbours, along the row channel beside bar B, into it. Row channel r lies below row r, column
  // channel c left of column c.
  struct Plan {
    int ha, hb, v;  // channel indices; v < 0 when no column channel is needed
    bool up_a, up_b;
    Run run_a, run_b, run_v;  // along ha, along hb (when not ha), along v
  };
  std::vector<Plan> plans(m);
  std::vector<std::vector<Run*>> row_runs(rows + 1), col_runs(cols + 1);
  // Places along a row channel: a column channel sorts before everything in the column right of it.
  auto at_slot = [&](int bus_row, float steps) { return cell[bus_row].first * 1e6 + 1000 + steps; };
  auto at_column_channel = [](int c) { return c * 1e6; };
  for (int k = 0; k < m; ++k) {
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    Plan& p = plans[k];
    p.up_a = leaves_up(a, b);
    p.up_b = leaves_up(b, a);
    p.ha = cell[a].second + (p.up_a ? 1 : 0);
    p.hb = cell[b].second + (p.up_b ? 1 : 0);
    p.v = -1;
    // The column channel beside A on B's side (the right one when they share a column).
    if (p.ha != p.hb) p.v = cell[b].first < cell[a].first ? cell[a].first : cell[a].first + 1;
    double xa = at_slot(a, end_step[0][k]), xb = at_slot(b, end_step[1][k]);
    double xv = p.v >= 0 ? at_column_channel(p.v) : xb;
    p.run_a = {std::min(xa, xv), std::max(xa, xv), k};
    row_runs[p.ha].push_back(&p.run_a);
    if (p.v >= 0) {
      p.run_b = {std::min(xb, xv), std::max(xb, xv), k};
      row_runs[p.hb].push_back(&p.run_b);
    }
  }
  std::vector<int> row_lanes(rows + 1), col_lanes(cols + 1);
  for (int r = 0; r <= rows; ++r) row_lanes[r] = assign_lanes(row_runs[r]);
  // Places along a column channel: row channel r's lanes, bottom to top, below row r.
  for (int k = 0; k < m; ++k) {
    Plan& p = plans[k];
    if (p.v < 0) continue;
    double ya = p.ha * 1e6 + p.run_a.lane, yb = p.hb * 1e6 + p.run_b.lane;
    p.run_v = {std::min(ya, yb), std::max(ya, yb), k};
    col_runs[p.v].push_back(&p.run_v);
  }
  for (int c = 0; c <= cols; ++c) col_lanes[c] = assign_lanes(col_runs[c]);

  // What each row and column must hold, in reading pixels; the symbols' part depends on the scale.
  const float number_offset_px = look::detail_number_offset_px * windW / max_coord[0];  // default window
  std::vector<float> number_room(cols, 0), bar_room(cols, 0);
  std::vector<char> col_has_generator(cols, 0);
  std::vector<char> has_gen(rows, 0), has_down_symbol(rows, 0), transformer_up(rows, 0), transformer_down(rows, 0);
  for (int i = 0; i < n; ++i) {
    int c = cell[i].first, r = cell[i].second;
    float digits = static_cast<float>(std::to_string(named_bus_number(i)).size());  // as the viewer shows it
    number_room[c] = std::max(number_room[c], std::max(number_offset_px, digits * look::digit_width_px) + text_air_px);
    bar_room[c] = std::max(bar_room[c], bars[i].steps * step_px);
    if (bus[i].type == 2 || bus[i].type == 3) col_has_generator[c] = has_gen[r] = 1;
    if (bus[i].load_mw > 0 || bus[i].shunt_b > 0) has_down_symbol[r] = 1;
  }
  for (int k = 0; k < m; ++k) {
    if (branch[k].type == 0) continue;
    int a = branch[k].tap_bus - 1;
    (plans[k].up_a ? transformer_up : transformer_down)[cell[a].second] = 1;
  }
  const float transformer_reach = look::transformer_at + look::transformer_length + 2;
  std::vector<float> col_w(cols), row_up(rows), row_down(rows);
  auto channel_px = [](int lanes) { return (lanes + 1) * step_px; };
  // Symbols are drawn symbol_scale times their size, the median bar over full_size_bar (at most
  // 1): in reading pixels a symbol unit is k = s * symbol_scale, at most the median bar over
  // full_size_bar, so the room symbols need stays bounded however dense the network.
  std::vector<float> bar_px(n);
  for (int i = 0; i < n; ++i) bar_px[i] = bars[i].steps * step_px;
  std::nth_element(bar_px.begin(), bar_px.begin() + n / 2, bar_px.end());
  const float median_bar_px = bar_px[n / 2];
  auto measure = [&](float s, float* width, float* height) {
    const float k = std::min(s, median_bar_px / full_size_bar);
    *width = *height = 0;
    for (int c = 0; c <= cols; ++c) *width += channel_px(col_lanes[c]);
    for (int c = 0; c < cols; ++c) {
      // MW/MVAR texts start right of the circle of a generator at least two steps before the bar's
      // end; the column channel beyond must not cross them. They show from a closer zoom than
      // the reading one, where they are smaller beside the rest: room for them as read here holds.
      float right = step_px;
      if (col_has_generator[c])
        right = std::max(right, look::generator_circle_radius * k + look::generator_text_gap_px +
                                    look::generator_text_width_px - 2 * step_px + text_air_px);
      col_w[c] = number_room[c] + bar_room[c] + right;
      *width += col_w[c];
    }
    for (int r = 0; r <= rows; ++r) *height += channel_px(row_lanes[r]);
    for (int r = 0; r < rows; ++r) {
      float up = look::digit_height_px + text_air_px, down = step_px;
      if (has_gen[r]) up = std::max(up, (look::generator_length + 1.5f) * k);
      if (has_gen[r])  // the MW/MVAR texts beside the circle
        up = std::max(up, look::generator_circle_y * k + 2 + look::digit_height_px + text_air_px);
      if (transformer_up[r]) up = std::max(up, transformer_reach * k);
      if (has_down_symbol[r]) down = std::max(down, (look::shunt_length + 0.5f) * k);
      if (transformer_down[r]) down = std::max(down, transformer_reach * k);
      row_up[r] = up;
      row_down[r] = down;
      *height += up + down;
    }
  };
  // The scale that fits the extent; the symbols' room grows with it up to its bound, so it is
  // found by iterating.
  const float area_w = max_coord[0] - 2 * margin, area_h = max_coord[1] - 2 * margin;
  float s = 1, width = 0, height = 0;
  for (int it = 0; it < 60; ++it) {
    measure(s, &width, &height);
    float next = std::max(width / area_w, height / area_h);
    bool settled = std::fabs(next - s) < 1e-4f * s;
    s = next;
    if (settled) break;
  }
  measure(s, &width, &height);
  if (!write) return {width / area_w, height / area_h};
  s = std::max(width / area_w, height / area_h);

  // Places in reading pixels from the extent's lower left corner; what the extent has to spare
  // widens the channels evenly.
  const float spare_x = (area_w * s - width) / (cols + 1), spare_y = (area_h * s - height) / (rows + 1);
  std::vector<float> col_channel_x(cols + 1), col_x(cols), row_channel_y(rows + 1), row_y(rows);
  float x = 0;
  for (int c = 0; c <= cols; ++c) {
    col_channel_x[c] = x + spare_x / 2;
    x += channel_px(col_lanes[c]) + spare_x;
    if (c < cols) {
      col_x[c] = x + number_room[c];  // where the column's bars start
      x += col_w[c];
    }
  }
  float y = 0;
  for (int r = 0; r <= rows; ++r) {
    row_channel_y[r] = y + spare_y / 2;
    y += channel_px(row_lanes[r]) + spare_y;
    if (r < rows) {
      row_y[r] = y + row_down[r];
      y += row_down[r] + row_up[r];
    }
  }
  auto unit_x = [&](float px) { return margin + px / s; };
  auto unit_y = [&](float px) { return margin + px / s; };

  for (int i = 0; i < n; ++i) {
    const Bar& bar = bars[i];
    float x1 = unit_x(col_x[cell[i].first]), yb = unit_y(row_y[cell[i].second]);
    float unit_step = step_px / s;
    Bus_Graphic& g = Gbus[i];
    g = Bus_Graphic{};
    g.bar[0] = x1;
    g.bar[1] = yb;
    g.bar[2] = x1 + bar.steps * unit_step;
    g.bar[3] = yb;
    // Symbols sit on their own slot, generator above, load and shunt below, anchored on the bar.
    g.gen_dir = 1;
    g.load_dir = g.shunt_dir = 2;
    g.gen_x = g.load_x = g.shunt_x = x1 + bar.steps * unit_step / 2;
    g.gen_y = g.load_y = g.shunt_y = yb;
    for (size_t k = 0; k < bar.up.size(); ++k)
      if (bar.up[k].branch < 0) g.gen_x = x1 + Bar::up_step(k) * unit_step;
    for (size_t k = 0; k < bar.down.size(); ++k) {
      if (bar.down[k].branch >= 0) continue;
      (bar.down[k].kind == 1 ? g.load_x : g.shunt_x) = x1 + Bar::down_step(k) * unit_step;
    }
  }

  const float symbols = symbol_scale_for(Gbus.data(), n);  // as the viewer will draw them
  for (int k = 0; k < m; ++k) {
    const Plan& p = plans[k];
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    float xa = Gbus[a].bar[0] + end_step[0][k] * step_px / s, xb = Gbus[b].bar[0] + end_step[1][k] * step_px / s;
    float ya = Gbus[a].bar[1], yb = Gbus[b].bar[1];
    auto lane_y = [&](int channel, const Run& run) {
      return unit_y(row_channel_y[channel] + (run.lane + 1) * step_px);
    };
    float yha = lane_y(p.ha, p.run_a);
    float yhb = p.v >= 0 ? lane_y(p.hb, p.run_b) : yha;
    std::vector<std::pair<float, float>> v;
    v.push_back({xa, ya});
    if (branch[k].type != 0) {  // the transformer symbol on the first leg
      float dir = p.up_a ? 1.0f : -1.0f;
      v.push_back({xa, ya + dir * look::transformer_at * symbols});
      v.push_back({p.up_a ? -1.0f : -2.0f, 0});
    }
    v.push_back({xa, yha});
    if (p.v >= 0) {
      float xv = unit_x(col_channel_x[p.v] + (p.run_v.lane + 1) * step_px);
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
  return {s, s};
}

}  // namespace

// ---- layout_network -----------------------------------------------------------------------------

bool graphviz_layout_only(const char* engine, std::string* error) {
  std::vector<Point> pos;
  return graphviz_positions(&pos, error, "gridday-bench-import", engine);
}

bool layout_network(std::string* error, const Bus_Coordinates* coords, const char* program) {
  int n = bus_num;
  if (n <= 0) return true;
  std::vector<Point> pos;
  const bool given = coords && coords->missing < n;
  if (given) {
    pos = positions_from(*coords);
  } else if (!graphviz_positions(&pos, error, program, nullptr)) {
    return false;
  }
  auto scale_on = [&](int rows, bool write) {
    Grid grid = make_grid(n, rows);
    std::vector<double> fx, fy;
    (given ? spots_by_scale : spots_by_rank)(pos, grid, &fx, &fy);
    return lay_out_on(grid, fx, fy, write);
  };
  // Rows and columns as the extent's shape asks: grids with the rows that even out the scales
  // across and up, the one needing the smallest scale kept.
  int rows = make_grid(n, 0).rows, tried = rows;
  std::pair<float, float> best = scale_on(rows, false), last = best;
  for (int round = 0; round < 3; ++round) {
    int next = std::max(1, static_cast<int>(std::lround(tried * std::sqrt(last.first / last.second))));
    if (next == tried) break;
    tried = next;
    last = scale_on(tried, false);
    if (std::max(last.first, last.second) < std::max(best.first, best.second)) {
      best = last;
      rows = tried;
    }
  }
  scale_on(rows, true);
  return true;
}
