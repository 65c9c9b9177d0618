// An automatic one-line diagram for the network in the tables: bars on a grid, orthogonal branches.
#pragma once

#include <string>

// Places every bus (Gbus) and routes every branch (Gbranch) of the network now in bus/branch
// (bus_num, branch_num; tap_bus/z_bus, type; bus type, load_mw, shunt_b for the symbols):
// Graphviz's neato lays the graph out, its positions are spread onto a grid of cells (one bar
// per cell, so bars never overlap), and each branch runs out of one bar, along the channels
// between the cells, into the other (at most 8 vertices, transformer symbol on its first leg).
// False, with *error, when Graphviz cannot lay the graph out.
bool layout_network(std::string* error);
