// Loads the network from the database into the tables and totals the hourly demand.
#pragma once

#include <cstdio>
#include <string>

void Database_Read();

// Totals every bus's hourly load into demanda_L (double sums stored as float) and its highest
// hour, the first strictly greater, into max_demanda_L.
void total_demand();

// Why the last Database_Read refused the network, in one line ("" when it did not): the server
// did not answer in time, a table stayed locked, or a table has fewer columns than the layout.
const std::string& loader_failure();

// Where the loader's progress and error lines go; nullptr (the default) means stdout.
extern FILE* loader_out;
