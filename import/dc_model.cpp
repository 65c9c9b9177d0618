// From the case file to the DC model: what is kept, how it is numbered, what enters the flow.
//
// Sections: messages and islands | build_dc_network: dropping, numbering, DC lines, branches.
#include "import/dc_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "model/islands.h"
#include "model/loadflow.h"
#include "model/state.h"

int level_of_kv(double kv) {
  if (kv >= 100 || kv <= 0) return 1;
  return kv >= 30 ? 2 : 3;
}

namespace {

std::string number_text(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%g", v);
  return s;
}

std::string line_text(int line) { return "line " + std::to_string(line); }

std::string branch_text(const Case_Branch& k) {
  return line_text(k.line) + ": branch " + std::to_string(k.from) + "-" + std::to_string(k.to);
}

// Up to twenty file numbers, then how many more.
std::string number_list(const std::vector<int>& numbers) {
  std::string s;
  for (size_t i = 0; i < numbers.size() && i < 20; ++i) s += (i ? ", " : "") + std::to_string(numbers[i]);
  if (numbers.size() > 20) s += " and " + std::to_string(numbers.size() - 20) + " more";
  return s;
}

// Each island keeps its first swing bus in file order as its reference (bus 1 for its own); a
// swing bus after it is a generator bus (or a load bus, without generators). An island without one
// cannot be solved.
// file_at[i]: gridday bus i's position in the file.
void find_island_swing_buses(Dc_Network& net, const std::vector<size_t>& file_at) {
  const int n = static_cast<int>(net.buses.size());
  std::vector<int> tap, z;
  for (const Dc_Branch& d : net.branches) {
    tap.push_back(d.from - 1);
    z.push_back(d.to - 1);
  }
  const std::vector<int> island = island_numbers(n, tap, z);
  const int islands = *std::max_element(island.begin(), island.end()) + 1;
  std::vector<int> by_file(n);  // gridday indices in file order
  for (int i = 0; i < n; ++i) by_file[i] = i;
  std::sort(by_file.begin(), by_file.end(), [&](int a, int b) { return file_at[a] < file_at[b]; });
  std::vector<int> reference(static_cast<size_t>(islands), -1);
  reference[0] = 0;
  for (int i : by_file) {
    Dc_Bus& b = net.buses[i];
    if (b.file.type != 3 || i == 0) continue;
    if (reference[island[i]] < 0) {
      reference[island[i]] = i;
      b.type = 3;
      net.island_swing_buses.push_back(b.file.number);
    } else {
      ++net.extra_swing_buses;
    }
  }
  net.islands = islands;
  std::vector<int> cut_off;
  for (int i : by_file)
    if (reference[island[i]] < 0) cut_off.push_back(net.buses[i].file.number);
  if (!cut_off.empty())
    throw Import_Error(std::to_string(cut_off.size()) + (cut_off.size() == 1 ? " bus has" : " buses have") +
                       " no path of branches in service to the swing bus " + std::to_string(net.swing_file_number) +
                       " and no swing bus (bus type 3) in " + (cut_off.size() == 1 ? "its" : "their") + " island: " +
                       number_list(cut_off));
}

}  // namespace

Dc_Network build_dc_network(const Case_File& file) {
  Dc_Network net;
  net.format = file.format;
  net.base_mva = file.base_mva;
  net.generators_out = file.generators_out;
  net.loads_out = file.loads_out;
  net.skipped = file.skipped;
  net.left_out = file.left_out;
  net.dc_lines_out = file.dc_lines_out;
  net.zero_ratios = file.zero_ratios;

  std::map<int, size_t> at;  // file bus number -> position in file.buses
  for (size_t i = 0; i < file.buses.size(); ++i) {
    const Case_Bus& b = file.buses[i];
    if (at.count(b.number))
      throw Import_Error(line_text(b.line) + ": bus " + std::to_string(b.number) + " is listed twice (first on " +
                         line_text(file.buses[at[b.number]].line) + ")");
    at[b.number] = i;
  }
  if (file.buses.empty()) throw Import_Error("the file has no buses");

  // ---- dropping ---------------------------------------------------------------------------------

  std::vector<bool> isolated(file.buses.size());
  for (size_t i = 0; i < file.buses.size(); ++i) isolated[i] = file.buses[i].type == 4;
  std::vector<const Case_Branch*> kept;
  std::vector<int> degree(file.buses.size());
  for (const Case_Branch& k : file.branches) {
    for (int end : {k.from, k.to})
      if (!at.count(end))
        throw Import_Error(branch_text(k) + " ends at bus " + std::to_string(end) + ", which is not in the bus data");
    if (!k.in_service) { ++net.branches_out_of_service; continue; }
    if (isolated[at[k.from]] || isolated[at[k.to]]) { ++net.branches_to_isolated; continue; }
    if (k.from == k.to) { ++net.branches_self_loop; continue; }
    kept.push_back(&k);
    ++degree[at[k.from]];
    ++degree[at[k.to]];
  }

  size_t swing = file.buses.size();  // the first swing bus: bus 1
  for (size_t i = 0; i < file.buses.size() && swing == file.buses.size(); ++i)
    if (file.buses[i].type == 3 && !isolated[i]) swing = i;
  if (swing == file.buses.size()) throw Import_Error("no swing bus (bus type 3): the DC load flow needs one as its reference");
  net.swing_file_number = file.buses[swing].number;

  std::vector<size_t> order;  // positions in file.buses of the kept buses, file order
  for (size_t i = 0; i < file.buses.size(); ++i) {
    if (isolated[i] || (degree[i] == 0 && i != swing)) {
      net.buses_isolated.push_back(file.buses[i].number);
      net.generators_isolated += file.buses[i].generators;
      continue;
    }
    order.push_back(i);
  }

  // ---- numbering --------------------------------------------------------------------------------

  // A file numbered 1..n with its swing bus as 1 keeps its numbers; otherwise the swing bus is 1
  // and the others follow in file order.
  bool keeps = file.buses[swing].number == 1;
  for (size_t i : order) keeps = keeps && file.buses[i].number >= 1 && file.buses[i].number <= static_cast<int>(order.size());
  if (keeps) {
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return file.buses[a].number < file.buses[b].number; });
  } else {
    order.erase(std::find(order.begin(), order.end(), swing));
    order.insert(order.begin(), swing);
  }
  net.renumbered = !keeps;

  std::map<int, int> number_of;  // file number -> gridday number
  for (size_t n = 0; n < order.size(); ++n) {
    const Case_Bus& f = file.buses[order[n]];
    Dc_Bus b;
    b.file = f;
    b.number = static_cast<int>(n) + 1;
    b.type = order[n] == swing ? 3 : f.generators > 0 ? 2 : f.type == 1 ? 1 : 0;  // other swing buses: below
    b.load_mw = f.load_mw + f.shunt_g * file.base_mva;
    b.gen_mw = f.gen_mw;
    // Negative generation is a load (as MATPOWER's CDF converter has it), so the day scales it as one.
    if (b.gen_mw < 0) {
      b.load_mw -= b.gen_mw;
      b.gen_mw = 0;
      ++net.negative_generation;
    }
    b.level = level_of_kv(f.base_kv);
    if (f.base_kv == 0) ++net.unknown_kv;
    if (f.base_kv < 0) ++net.negative_kv;
    net.generators += f.generators;
    number_of[f.number] = b.number;
    net.buses.push_back(b);
  }

  // ---- DC lines ---------------------------------------------------------------------------------

  // Load where a line takes power out of the AC network, generation where it brings it in; a bus
  // that receives one is a generator bus to the AC network.
  for (const Case_Dc_Line& d : file.dc_lines) {
    if (!number_of.count(d.from) || !number_of.count(d.to)) {
      ++net.dc_lines_isolated;
      continue;
    }
    for (const auto& end : {std::make_pair(d.from, -d.mw_out), std::make_pair(d.to, d.mw_in)}) {
      Dc_Bus& b = net.buses[number_of[end.first] - 1];
      if (end.second < 0) {
        b.dc_load_mw -= end.second;
        b.load_mw -= end.second;
      } else if (end.second > 0) {
        b.dc_gen_mw += end.second;
        b.gen_mw += end.second;
        if (b.type < 2) b.type = 2;
      }
    }
    ++net.dc_lines;
  }

  // ---- branches ---------------------------------------------------------------------------------

  for (const Case_Branch* k : kept) {
    Dc_Branch d;
    d.file = *k;
    d.from = number_of.at(k->from);
    d.to = number_of.at(k->to);
    d.x = k->x * (k->ratio == 0 ? 1.0 : k->ratio);
    // The tables' per-unit values are on 100 MVA: with them a phase shift's MW come out right.
    if (file.base_mva != kSystemBaseMva) d.x *= kSystemBaseMva / file.base_mva;
    if (d.x == 0 || !std::isfinite(d.x) || !std::isfinite(static_cast<float>(d.x)))
      throw Import_Error(branch_text(*k) + " has reactance " + number_text(k->x) +
                         (k->ratio != 0 ? " (tap ratio " + number_text(k->ratio) + ")" : std::string()) +
                         "; the DC load flow needs a non-zero reactance");
    d.transformer = k->ratio != 0 || k->shift_deg != 0 || k->type != 0;
    const Dc_Bus& a = net.buses[d.from - 1];
    const Dc_Bus& b = net.buses[d.to - 1];
    d.circuit = std::max(a.level, b.level);
    d.rating = k->rating1 > 0 ? k->rating1 : 0;
    if (k->shift_deg != 0) ++net.phase_shifters;
    if (k->line_b != 0) ++net.charged_lines;
    net.branches.push_back(d);
  }
  if (net.branches.empty()) throw Import_Error("no branch in service");

  find_island_swing_buses(net, order);
  return net;
}
