// The "Simulation" window of the generation what-if: built on first use, shown again later.
#pragma once

// Opens the window (building it the first time); a running animation stops first, as "Stop!"
// stops it: an edit must land on an hour that stays put.
void open_sim_window();

// "Bus Generation:" shows the chosen bus's generation at hour h (once the window exists).
void show_generation_at_hour(int h);
