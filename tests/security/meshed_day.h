// The N-1 tests' small day: a 5-bus mesh whose profile the day builds (start_data), as the viewer
// does, screened.
#pragma once

#include "model/profile.h"
#include "model/state.h"
#include "security/n1.h"
#include "tests/support/network.h"

inline void meshed_day() {
  using namespace support;
  new_network(5);
  add_branch(1, 2, 0.1, 10);
  add_branch(2, 3, 0.2, 10);
  add_branch(3, 4, 0.1, 10);
  add_branch(4, 5, 0.1, 10);
  add_branch(5, 1, 0.2, 10);
  add_branch(2, 4, 0.3, 10);
  const float load[5] = {0, 3, 4, 2, 3};
  for (int i = 0; i < 5; ++i) bus[i].load_mw = load[i];
  bus[0].gen_mw = 13;
  start_data();
  n1_forget();
  n1_update();
}
