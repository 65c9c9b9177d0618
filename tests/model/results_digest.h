// A fingerprint of every computed result of the day, to show that a change to the load flow
// leaves the results of a network bit for bit as they were.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/state.h"

// FNV-1a over the bytes of every branch's flows and loadings and the hourly mean and maximum.
inline std::string results_digest() {
  uint64_t h = 0xcbf29ce484222325ull;
  auto add = [&](const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  };
  for (int k = 0; k < branch_num; ++k) {
    add(branch_dsp[k].flow, sizeof branch_dsp[k].flow);
    add(branch_dsp[k].percent, sizeof branch_dsp[k].percent);
  }
  add(carregamento_perc, sizeof carregamento_perc);
  add(max_carregamento_perc, sizeof max_carregamento_perc);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// Number of branches that join the same two buses as an earlier branch (in either direction).
inline int parallel_branch_count() {
  int count = 0;
  for (int k = 0; k < branch_num; ++k)
    for (int j = 0; j < k; ++j) {
      bool same = (branch[j].tap_bus == branch[k].tap_bus && branch[j].z_bus == branch[k].z_bus) ||
                  (branch[j].tap_bus == branch[k].z_bus && branch[j].z_bus == branch[k].tap_bus);
      if (same) { ++count; break; }
    }
  return count;
}
