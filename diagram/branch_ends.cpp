// End buses and their equipment, each drawn by the first branch that reaches it.
#include "diagram/branch_ends.h"

#include "diagram/symbols.h"
#include "diagram/table_guards.h"
#include "model/state.h"

void Plot_Branch_Ends(int i, std::vector<char>& drawn, bool overview) {
  for (int k : {branch[i].tap_bus - 1, branch[i].z_bus - 1}) {
    if (!valid_bus(k) || k >= static_cast<int>(drawn.size()) || drawn[k]) continue;
    drawn[k] = 1;
    if (overview) Plot_Bus1(k);
    else Plot_Bus(k);
    Plot_Bus_Equipment(k);
  }
}
