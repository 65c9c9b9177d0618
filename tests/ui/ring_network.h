// The interaction tests' network: four buses in a ring of four branches, built in the tables.
//
// Bus 1 is the swing bus, bus 3 a generator. Branch k runs from bus k + 1 to bus (k + 1) % 4 + 1;
// branch 3 has no capacity. The ring sits in the middle of the diagram, small enough that the
// detail view at zoom 2 around the middle of any branch shows both its ends.
#pragma once

// Fills bus, Gbus, bus_dsp (each hour at the base values), branch, Gbranch, branch_dsp.capacity,
// bus_num, branch_num, demanda_L and max_demanda_L, after clearing every table and state variable.
void build_ring_network();

// Diagram point in the middle of branch k.
void ring_branch_midpoint(int k, float* x, float* y);
