// The cell layout: Graphviz's positions spread by rank over a grid of cells, one bus bar per cell
// (so bars never overlap), each branch out of one bar, along the channels between the rows and
// columns of cells, into the other (at most 8 vertices, the transformer symbol on its first leg).
//
// Steps of lay_out_on, in order, each a function below:
//   cells        every bus the free cell nearest its spot, best-connected buses first
//   attachments  which side of its bar each branch end and symbol takes, and which step along it
//   routes       each branch's runs along the row channels beside its bars and a column channel
//   lanes        the runs of every channel in lanes: as many as overlap at its busiest place
//   room         what each row and column must hold: bus numbers, bars, symbols, generator texts
//   scale        the scale that fits rows, columns and channels into the diagram, and their places
//   tables       Gbus and Gbranch written in diagram units
// lay_out_in_cells runs them on grids of several row counts and keeps the best.
#include "import/layout_cells.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "model/bus_numbers.h"
#include "model/state.h"
#include "model/symbol_scale.h"
#include "model/symbol_sizes.h"

namespace layout {
namespace {

// ---- the grid ------------------------------------------------------------------------------------

struct Grid {
  int cols = 1, rows = 1;
  float cell_w = 0, cell_h = 0;
};

// About 1.3 cells per bus in the given rows, or (rows 0) as many rows as make the cells about
// square in the diagram's extent; the room step then sizes each row and column by what it holds.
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

using Cells = std::vector<std::pair<int, int>>;  // per bus: column, row

// ---- cells ---------------------------------------------------------------------------------------

// Gives each bus the free cell nearest to its spot (best-connected buses choose first).
Cells assign_cells(const std::vector<double>& fx, const std::vector<double>& fy, const Grid& g) {
  int n = static_cast<int>(fx.size());
  std::vector<int> degree(n);
  for (int k = 0; k < branch_num; ++k) {
    ++degree[branch[k].tap_bus - 1];
    ++degree[branch[k].z_bus - 1];
  }
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return degree[a] > degree[b]; });
  std::vector<bool> taken(static_cast<size_t>(g.cols) * g.rows);
  Cells cell(n);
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

// ---- reading pixels ------------------------------------------------------------------------------
//
// The diagram is first laid out in "reading pixels", as it is read at the zoom where a bar is
// about 40 px long, then scaled into the diagram's extent: at that zoom lines keep their distances
// and texts their room, whatever the size of the network. Symbols are drawn in diagram units, so
// their room depends on the scale (s, reading pixels per unit) found by fitting.

const float step_px = 6;            // between attachments along a bar, and between lanes of a channel
const int shortest_bar_steps = 7;   // a bar is at least 42 px at the reading zoom
const float text_air_px = 6;        // kept free around texts

// ---- attachments ---------------------------------------------------------------------------------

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

struct Attachments {
  std::vector<Bar> bars;           // per bus
  std::vector<float> end_step[2];  // per branch, its tap end [0] and z end [1]: steps from the bar's left end
};

// A branch end leaves its bar towards the other end's row (up when level).
bool leaves_up(const Cells& cell, int from, int to) { return cell[to].second >= cell[from].second; }

// The generator stands at the right end of the up side, its MW/MVAR texts right of it, clear of
// the bar's other legs; load and shunt at the left end of the down side. Branch ends follow the
// columns of their other ends, so that legs side by side do not cross.
Attachments attach_ends(const Cells& cell) {
  const int n = bus_num, m = branch_num;
  Attachments at;
  std::vector<Bar>& bars = at.bars;
  bars.resize(n);
  for (int i = 0; i < n; ++i) {
    if (bus[i].type == 2 || bus[i].type == 3) bars[i].up.push_back({1e9, -1, 0});
    if (bus[i].load_mw > 0) bars[i].down.push_back({-1e9, -1, 1});
    if (bus[i].shunt_b > 0) bars[i].down.push_back({-1e9 + 1, -1, 2});
  }
  for (int k = 0; k < m; ++k) {
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    (leaves_up(cell, a, b) ? bars[a].up : bars[a].down).push_back({static_cast<double>(cell[b].first) + k * 1e-6, k, 0});
    (leaves_up(cell, b, a) ? bars[b].up : bars[b].down).push_back({static_cast<double>(cell[a].first) + k * 1e-6, k, 0});
  }
  at.end_step[0].assign(m, 0);
  at.end_step[1].assign(m, 0);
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
        if (k >= 0) at.end_step[branch[k].tap_bus - 1 == i ? 0 : 1][k] = side == 0 ? Bar::up_step(s) : Bar::down_step(s);
      }
    }
  }
  return at;
}

// ---- routes --------------------------------------------------------------------------------------

// One run of a route along a channel, between two places along it (keys that sort as the places do).
struct Run {
  double lo, hi;
  int route;
  int lane = 0;
};

// Out of bar A to the row channel beside it, along a column channel when the rows are not
// neighbours, along the row channel beside bar B, into it. Row channel r lies below row r, column
// channel c left of column c.
struct Plan {
  int ha, hb, v;  // channel indices; v < 0 when no column channel is needed
  bool up_a, up_b;
  Run run_a, run_b, run_v;  // along ha, along hb (when not ha), along v
};

struct Routes {
  int rows = 0, cols = 0;
  std::vector<Plan> plans;                          // per branch
  std::vector<std::vector<Run*>> row_runs, col_runs;  // per channel, into plans
  std::vector<int> row_lanes, col_lanes;            // per channel
};

// Fills r (made once and not moved: its runs point into its plans) with each branch's plan and
// its runs along the row channels.
void plan_routes(Routes& r, const Cells& cell, const Attachments& at, int rows, int cols) {
  const int m = branch_num;
  r.rows = rows;
  r.cols = cols;
  r.plans.assign(m, Plan{});
  r.row_runs.assign(rows + 1, {});
  r.col_runs.assign(cols + 1, {});
  // Places along a row channel: a column channel sorts before everything in the column right of it.
  auto at_slot = [&](int bus_row, float steps) { return cell[bus_row].first * 1e6 + 1000 + steps; };
  auto at_column_channel = [](int c) { return c * 1e6; };
  for (int k = 0; k < m; ++k) {
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    Plan& p = r.plans[k];
    p.up_a = leaves_up(cell, a, b);
    p.up_b = leaves_up(cell, b, a);
    p.ha = cell[a].second + (p.up_a ? 1 : 0);
    p.hb = cell[b].second + (p.up_b ? 1 : 0);
    p.v = -1;
    // The column channel beside A on B's side (the right one when they share a column).
    if (p.ha != p.hb) p.v = cell[b].first < cell[a].first ? cell[a].first : cell[a].first + 1;
    double xa = at_slot(a, at.end_step[0][k]), xb = at_slot(b, at.end_step[1][k]);
    double xv = p.v >= 0 ? at_column_channel(p.v) : xb;
    p.run_a = {std::min(xa, xv), std::max(xa, xv), k};
    r.row_runs[p.ha].push_back(&p.run_a);
    if (p.v >= 0) {
      p.run_b = {std::min(xb, xv), std::max(xb, xv), k};
      r.row_runs[p.hb].push_back(&p.run_b);
    }
  }
}

// ---- lanes ---------------------------------------------------------------------------------------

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

// The row channels' lanes first: a column run goes from one row lane to another, which places it.
void assign_channel_lanes(Routes& r) {
  r.row_lanes.assign(r.rows + 1, 0);
  r.col_lanes.assign(r.cols + 1, 0);
  for (int c = 0; c <= r.rows; ++c) r.row_lanes[c] = assign_lanes(r.row_runs[c]);
  // Places along a column channel: row channel r's lanes, bottom to top, below row r.
  for (Plan& p : r.plans) {
    if (p.v < 0) continue;
    double ya = p.ha * 1e6 + p.run_a.lane, yb = p.hb * 1e6 + p.run_b.lane;
    p.run_v = {std::min(ya, yb), std::max(ya, yb), p.run_a.route};
    r.col_runs[p.v].push_back(&p.run_v);
  }
  for (int c = 0; c <= r.cols; ++c) r.col_lanes[c] = assign_lanes(r.col_runs[c]);
}

// ---- room ----------------------------------------------------------------------------------------

// What each row and column must hold, in reading pixels; the symbols' part depends on the scale.
struct Room {
  std::vector<float> number_room, bar_room;  // per column: before its bars, and its longest bar
  std::vector<char> col_has_generator;       // per column
  std::vector<char> has_gen, has_down_symbol, transformer_up, transformer_down;  // per row
  float median_bar_px = 0;
};

Room room_needed(const Cells& cell, const Attachments& at, const Routes& routes) {
  const int n = bus_num, m = branch_num, rows = routes.rows, cols = routes.cols;
  Room room;
  const float number_offset_px = look::detail_number_offset_px * windW / max_coord[0];  // default window
  room.number_room.assign(cols, 0);
  room.bar_room.assign(cols, 0);
  room.col_has_generator.assign(cols, 0);
  room.has_gen.assign(rows, 0);
  room.has_down_symbol.assign(rows, 0);
  room.transformer_up.assign(rows, 0);
  room.transformer_down.assign(rows, 0);
  for (int i = 0; i < n; ++i) {
    int c = cell[i].first, r = cell[i].second;
    float digits = static_cast<float>(std::to_string(named_bus_number(i)).size());  // as the viewer shows it
    room.number_room[c] =
        std::max(room.number_room[c], std::max(number_offset_px, digits * look::digit_width_px) + text_air_px);
    room.bar_room[c] = std::max(room.bar_room[c], at.bars[i].steps * step_px);
    if (bus[i].type == 2 || bus[i].type == 3) room.col_has_generator[c] = room.has_gen[r] = 1;
    if (bus[i].load_mw > 0 || bus[i].shunt_b > 0) room.has_down_symbol[r] = 1;
  }
  for (int k = 0; k < m; ++k) {
    if (branch[k].type == 0) continue;
    int a = branch[k].tap_bus - 1;
    (routes.plans[k].up_a ? room.transformer_up : room.transformer_down)[cell[a].second] = 1;
  }
  // Symbols are drawn symbol_scale times their size, the median bar over full_size_bar (at most
  // 1): in reading pixels a symbol unit is k = s * symbol_scale, at most the median bar over
  // full_size_bar, so the room symbols need stays bounded however dense the network.
  std::vector<float> bar_px(n);
  for (int i = 0; i < n; ++i) bar_px[i] = at.bars[i].steps * step_px;
  std::nth_element(bar_px.begin(), bar_px.begin() + n / 2, bar_px.end());
  room.median_bar_px = bar_px[n / 2];
  return room;
}

// ---- scale ---------------------------------------------------------------------------------------

float channel_px(int lanes) { return (lanes + 1) * step_px; }

// The widths of the columns and the heights of the rows above and below their bars at scale s, in
// reading pixels, and the whole.
struct Sizes {
  std::vector<float> col_w, row_up, row_down;
  float width = 0, height = 0;
};

Sizes measure(const Room& room, const Routes& routes, float s) {
  const int rows = routes.rows, cols = routes.cols;
  const float k = std::min(s, room.median_bar_px / full_size_bar);
  const float transformer_reach = look::transformer_at + look::transformer_length + 2;
  Sizes z;
  z.col_w.assign(cols, 0);
  z.row_up.assign(rows, 0);
  z.row_down.assign(rows, 0);
  for (int c = 0; c <= cols; ++c) z.width += channel_px(routes.col_lanes[c]);
  for (int c = 0; c < cols; ++c) {
    // MW/MVAR texts start right of the circle of a generator at least two steps before the bar's
    // end; the column channel beyond must not cross them. They show from a closer zoom than
    // the reading one, where they are smaller beside the rest: room for them as read here holds.
    float right = step_px;
    if (room.col_has_generator[c])
      right = std::max(right, look::generator_circle_radius * k + look::generator_text_gap_px +
                                  look::generator_text_width_px - 2 * step_px + text_air_px);
    z.col_w[c] = room.number_room[c] + room.bar_room[c] + right;
    z.width += z.col_w[c];
  }
  for (int r = 0; r <= rows; ++r) z.height += channel_px(routes.row_lanes[r]);
  for (int r = 0; r < rows; ++r) {
    float up = look::digit_height_px + text_air_px, down = step_px;
    if (room.has_gen[r]) up = std::max(up, (look::generator_length + 1.5f) * k);
    if (room.has_gen[r])  // the MW/MVAR texts beside the circle
      up = std::max(up, look::generator_circle_y * k + 2 + look::digit_height_px + text_air_px);
    if (room.transformer_up[r]) up = std::max(up, transformer_reach * k);
    if (room.has_down_symbol[r]) down = std::max(down, (look::shunt_length + 0.5f) * k);
    if (room.transformer_down[r]) down = std::max(down, transformer_reach * k);
    z.row_up[r] = up;
    z.row_down[r] = down;
    z.height += up + down;
  }
  return z;
}

float extent_w() { return max_coord[0] - 2 * margin; }
float extent_h() { return max_coord[1] - 2 * margin; }

// The scale that fits the extent; the symbols' room grows with it up to its bound, so it is found
// by iterating. Returns the scale needed across and up (the larger one is the layout's).
std::pair<float, float> fit_scale(const Room& room, const Routes& routes, Sizes* sizes) {
  float s = 1;
  for (int it = 0; it < 60; ++it) {
    *sizes = measure(room, routes, s);
    float next = std::max(sizes->width / extent_w(), sizes->height / extent_h());
    bool settled = std::fabs(next - s) < 1e-4f * s;
    s = next;
    if (settled) break;
  }
  *sizes = measure(room, routes, s);
  return {sizes->width / extent_w(), sizes->height / extent_h()};
}

// Where the channels, the columns' bars and the rows' bars lie, in reading pixels from the extent's
// lower left corner at scale s; what the extent has to spare widens the channels evenly.
struct Places {
  std::vector<float> col_channel_x, col_x, row_channel_y, row_y;
};

Places place_rows_and_columns(const Room& room, const Routes& routes, const Sizes& z, float s) {
  const int rows = routes.rows, cols = routes.cols;
  const float spare_x = (extent_w() * s - z.width) / (cols + 1), spare_y = (extent_h() * s - z.height) / (rows + 1);
  Places p;
  p.col_channel_x.assign(cols + 1, 0);
  p.col_x.assign(cols, 0);
  p.row_channel_y.assign(rows + 1, 0);
  p.row_y.assign(rows, 0);
  float x = 0;
  for (int c = 0; c <= cols; ++c) {
    p.col_channel_x[c] = x + spare_x / 2;
    x += channel_px(routes.col_lanes[c]) + spare_x;
    if (c < cols) {
      p.col_x[c] = x + room.number_room[c];  // where the column's bars start
      x += z.col_w[c];
    }
  }
  float y = 0;
  for (int r = 0; r <= rows; ++r) {
    p.row_channel_y[r] = y + spare_y / 2;
    y += channel_px(routes.row_lanes[r]) + spare_y;
    if (r < rows) {
      p.row_y[r] = y + z.row_down[r];
      y += z.row_down[r] + z.row_up[r];
    }
  }
  return p;
}

// ---- tables --------------------------------------------------------------------------------------

void write_tables(const Cells& cell, const Attachments& at, const Routes& routes, const Places& places, float s) {
  const int n = bus_num, m = branch_num;
  auto unit = [&](float px) { return margin + px / s; };
  const float unit_step = step_px / s;
  for (int i = 0; i < n; ++i) {
    const Bar& bar = at.bars[i];
    float x1 = unit(places.col_x[cell[i].first]), yb = unit(places.row_y[cell[i].second]);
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
    const Plan& p = routes.plans[k];
    int a = branch[k].tap_bus - 1, b = branch[k].z_bus - 1;
    float xa = Gbus[a].bar[0] + at.end_step[0][k] * unit_step, xb = Gbus[b].bar[0] + at.end_step[1][k] * unit_step;
    float ya = Gbus[a].bar[1], yb = Gbus[b].bar[1];
    auto lane_y = [&](int channel, const Run& run) {
      return unit(places.row_channel_y[channel] + (run.lane + 1) * step_px);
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
      float xv = unit(places.col_channel_x[p.v] + (p.run_v.lane + 1) * step_px);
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
}

// ---- the steps in order --------------------------------------------------------------------------

// Lays the network out on a grid of the given rows and columns, the buses at their spots (in
// cells), and returns the scale it needs across and up (reading pixels per unit: the larger one
// is the layout's). Writes Gbus and Gbranch only when write is set.
std::pair<float, float> lay_out_on(const Grid& grid, const std::vector<double>& fx, const std::vector<double>& fy,
                                   bool write) {
  const Cells cell = assign_cells(fx, fy, grid);
  const Attachments at = attach_ends(cell);
  Routes routes;
  plan_routes(routes, cell, at, grid.rows, grid.cols);
  assign_channel_lanes(routes);
  const Room room = room_needed(cell, at, routes);
  Sizes sizes;
  const std::pair<float, float> needed = fit_scale(room, routes, &sizes);
  if (!write) return needed;
  const float s = std::max(needed.first, needed.second);
  write_tables(cell, at, routes, place_rows_and_columns(room, routes, sizes, s), s);
  return {s, s};
}

}  // namespace

void lay_out_in_cells(const std::vector<Point>& pos) {
  const int n = static_cast<int>(pos.size());
  auto scale_on = [&](int rows, bool write) {
    Grid grid = make_grid(n, rows);
    std::vector<double> fx, fy;
    spots_by_rank(pos, grid, &fx, &fy);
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
}

}  // namespace layout
