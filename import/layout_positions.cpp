// Where the buses stand before a layout works on them: Graphviz's positions or the user's
// coordinates; and the marker halfway along a branch.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include "import/layout.h"
#include "import/layout_parts.h"
#include "model/work_progress.h"

namespace layout {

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

void set_marker(Branch_Graphic& g) {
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

}  // namespace layout
