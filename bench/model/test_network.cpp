// A deterministic meshed network for the load-flow benchmarks.
#include "test_network.h"

#include "model/loadflow.h"
#include "model/state.h"

// Writes a repeatable network into the global tables from index arithmetic alone: buses first,
// then a ring through them, then chords until the branch limit is reached.
void build_bench_network(int buses) {
  reset_state();
  loadflow_forget_inverse();
  bus_num = buses;
  int branches = 2 * buses <= MAX_BRANCHES ? 2 * buses : MAX_BRANCHES;
  for (int i = 0; i < buses; ++i) {
    bus[i].number = i + 1;
    bus[i].load_mw = 5.0f + (i * 37 % 29);
    // i * 37 % 29 averages 14, so five buses draw about 95 MW, what one generator gives.
    bus[i].gen_mw = i % 5 == 0 ? 5 * (5.0f + 14) : 0.0f;
  }
  branch_num = 0;
  for (int i = 0; i < buses && branch_num < branches; ++i) {  // the ring
    Branch_Record& b = branch[branch_num];
    b.tap_bus = i + 1;
    b.z_bus = (i + 1) % buses + 1;
    b.x = 0.02f + 0.01f * (i % 9);
    branch_dsp[branch_num++].capacity = 60.0f + (i % 13) * 10;
  }
  for (int i = 0; branch_num < branches; ++i) {  // chords across the ring
    Branch_Record& b = branch[branch_num];
    b.tap_bus = i % buses + 1;
    b.z_bus = (i * 7 + buses / 3) % buses + 1;
    // Avoids a self-loop: with 500 buses, i = 139 gives 140 at both ends, so z_bus becomes 141.
    if (b.z_bus == b.tap_bus) b.z_bus = b.tap_bus % buses + 1;
    b.x = 0.05f + 0.01f * (i % 11);
    branch_dsp[branch_num++].capacity = 80.0f + (i % 7) * 15;
  }
}
