// The "Simulation" window of the generation what-if: built on first use, shown again later.
#pragma once

void open_sim_window();
