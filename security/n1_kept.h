// What a screening keeps so that an hour can be screened again after its injections changed with
// few solves (security/n1_rescreen.h) instead of one per outage.
//
// After the outage of branch k, branch l carries g(l, k) = f_l + LODF(l, k) * f_k. Kept per branch
// l and screened hour: the two outages with the highest g and the two with the lowest (with their
// LODF), and an interval [low, high] that holds g of every other outage; per branch the kNear
// outages of largest |LODF(l, k)| (with it) and the largest |LODF| of the others (reach); per
// outage 1 / (1 - PTDF(k, k)). When the flows change by d, the candidates' and the near outages'
// new g are exact, and every other outage's lies within [low + d_l, high + d_l] widened by
// reach_l * max |d_k|: where that cannot beat the candidates, they hold the worst case.
#pragma once

#include <cstdint>
#include <vector>

struct N1_Kept {
  int hours = 0;                          // screened hours (as N1_Screened::hours)
  std::vector<double> flow;               // [l * hours + i]: the signed flows screened (the inputs')
  std::vector<double> inverse_remainder;  // per outage k: 1 / (1 - PTDF(k, k)); 0 where k splits the network
  // Per branch l at [l * kNear + j]: the outages of largest |LODF(l, k)| (-1: fewer) and LODF.
  static constexpr int kNear = 8;
  std::vector<int> near_outage;
  std::vector<double> near_lodf;
  std::vector<double> reach;  // per branch l: the largest |LODF(l, k)| of any other outage k != l
  // Branch l's candidate outages (of every hour, each once) at [first[l], first[l + 1]): the
  // outage and LODF(l, outage).
  std::vector<int> first, outage;
  std::vector<double> lodf;
  // Per branch l and screened hour i, at [(l * hours + i) * kPicks + j]: that hour's candidates as
  // offsets from first[l] (kNone: fewer candidates).
  static constexpr int kPicks = 4;
  static constexpr uint16_t kNone = 0xffff;
  std::vector<uint16_t> pick;
  // [l * hours + i]: every other outage's g lies within [low, high]; high < low when there is none.
  std::vector<double> high, low;
};
