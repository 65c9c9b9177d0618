// Showing one branch where the user looks, as a row of "Worst branches" asks.
#pragma once

// The detail window opens on branch k (built the first time), centred on it at a zoom where the
// branch and its end bars read, and frames it in red for a few seconds; its level is shown; the
// hour moves to `hour` (Interval Mode comes on); the branch is selected and its evolution window
// opens.
void show_branch(int k, int hour);
