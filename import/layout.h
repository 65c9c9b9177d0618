// An automatic one-line diagram for the network in the tables: a map from the user's coordinates,
// or, without them, bars on a grid of cells with orthogonal branches.
#pragma once

#include <string>

#include "import/coordinates.h"

// Networks of more buses than this are laid out by Graphviz's multilevel sfdp instead of neato,
// whose model holds every pair's distance (measured here: neato 0.3 s at 500 buses, 1.5 s at
// 1,000, 10 s at 2,000; sfdp 0.3 s at 1,000, 10 s at 13,659).
const int neato_max_buses = 1000;

// A map's scale: the coordinates' bounding box fitted with one scale for both axes between
// map_margin and the extent's far edges less map_margin (diagram units), centred, x right and
// y up (north up for longitude and latitude). A bus stands there, its bar centred on the place,
// unless its bar would overlap another's.
const float map_margin = 90;

// Places every bus (Gbus) and routes every branch (Gbranch) of the network now in bus/branch
// (bus_num, branch_num; tap_bus/z_bus, type; bus type, load_mw, shunt_b for the symbols).
//
// With coordinates (a bus without them is put near its neighbours), a map: each bus at its place
// (see map_margin), a small bar (a share of the usual distance between neighbours, longer for a bus
// of many branches) and straight lines from bar to bar (a transformer's with its symbol on a short
// leg out of the tap end's bar); where bars with their symbols and numbers would overlap, the
// buses there are pushed apart just enough (*moved, when given, counts them).
//
// Without, Graphviz's positions (neato, sfdp above neato_max_buses buses) spread by rank onto a
// grid of cells (one bar per cell, so bars never overlap), and each branch runs out of one bar,
// along the channels between the cells, into the other (at most 8 vertices, transformer symbol on
// its first leg). Rows, columns and channels are sized so that, where bars are about 40 px long on
// the screen, lines side by side stay 4 px apart and no bus number or generator text is crossed by
// a line.
//
// Symbols are then drawn at the network's symbol scale (model/symbol_scale.h). Work that takes
// over 2 s reports its progress on stderr, each line starting with program. False, with *error,
// when Graphviz cannot lay the graph out.
bool layout_network(std::string* error, const Bus_Coordinates* coords = nullptr,
                    const char* program = "gridday-import", int* moved = nullptr);

// Graphviz's part of the layout alone, with the engine named ("neato", "sfdp"): for measuring
// where one is faster than the other.
bool graphviz_layout_only(const char* engine, std::string* error);
