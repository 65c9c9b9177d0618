// The bus numbers a user knows: an imported network's buses by the case file's own numbers (the
// importer starts every name with it), the bundled network's by their row numbers.
//
//   shown_bus_number   the number bus row i shows as
//   named_bus_number   the number it shows as once its network is an imported one
//   bus_row_shown_as   back from that number to the row
//   bus_number_text    the number as a text, all its digits
#pragma once

#include <string>

// For an imported network (one the database names: network_name) the number bus row i's name
// starts with; otherwise, or when the name starts with no number, bus[i].number.
int shown_bus_number(int i);

// The number bus row i's name starts with, else bus[i].number: what an imported network shows
// (the importer lays out its diagram before the network is named).
int named_bus_number(int i);

// The row of the first bus shown as n, -1 when none.
int bus_row_shown_as(int n);

// shown_bus_number(i) written out whole: "7049", never "7.05e+03".
std::string bus_number_text(int i);
