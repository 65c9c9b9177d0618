// The "Simulation" window of the generation what-if: built on first use, shown again later.
#pragma once

// Opens the window (building it the first time); a running animation stops first, as "Stop!"
// stops it: an edit must land on an hour that stays put.
void open_sim_window();

// Its panel's controls (ids SIM_*): "Bus:" shows that bus's generation at the hour in force,
// "Bus Generation:" sets it, "Simulate" recomputes that hour, "Undo" rebuilds the whole day.
void control_sim(int id);

// Every generation edit discarded: the day rebuilt from the network, on the hour "Hour:" shows.
void undo_what_ifs();
