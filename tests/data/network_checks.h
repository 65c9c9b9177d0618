// Checks of a network in the tables, each returning one readable line per problem found.
#pragma once

#include <string>
#include <vector>

using Problems = std::vector<std::string>;

// Bus numbers 1..bus_num in row order; branch ends in range; every bus reaches bus 1.
Problems numbering_and_connection();

// Polylines: 2..10 vertices, orthogonal drawn pieces, first/last vertex on the end buses' bars,
// transformer codes -1..-4 after an ordinary vertex and pointing along the line, plain lines
// without codes, marker on the drawn line.
Problems polylines();

// Every position (bars, vertices, markers, whole equipment symbols) inside the diagram area.
Problems inside_diagram_area();

// Equipment symbols: present exactly when the bus needs one, anchored on the bus bar, and clear of
// every bar, every drawn line and every other symbol. Bars clear of lines that do not end on them.
Problems symbols_and_clearance();
