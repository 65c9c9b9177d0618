// Line outage distribution factors of the network the load flow last solved.
#pragma once

#include <vector>

struct N1_Factors {
  int buses = 0;
  int branches = 0;                 // m
  std::vector<int> tap, z;          // bus indices of each branch
  std::vector<double> x;            // reactance of each branch
  std::vector<char> islanding;      // per branch: its outage splits the network
  std::vector<int> outages;         // the other branches, in index order: the outages screened
  std::vector<int> outage_slot;     // per branch: its position in outages, -1 when islanding
  // lodf[l * outages.size() + c]: change of branch l's flow per MW that outage c carried before
  // it went out. Row by row, so that one branch's worst case reads one contiguous row.
  std::vector<double> lodf;
};

// From the load flow's kept inverse of B. False, with f emptied, when no inverse is kept.
bool build_n1_factors(N1_Factors& f);
