// Loads the network from the database into the tables and totals the hourly demand.
#pragma once

#include <cstdio>
#include <string>

void Database_Read();

// Totals every bus's hourly load into demanda_L (double sums stored as float) and its highest
// hour, the first strictly greater, into max_demanda_L.
void total_demand();

// Why the last Database_Read refused the network, in one line ("" when it did not): the server
// could not be reached or used, did not answer in time, a table stayed locked, or a table has
// fewer columns than the layout.
const std::string& loader_failure();
// True when that line was the loader's own, already printed where its lines go (a server it
// could not connect to or use): the caller stops without saying it again.
bool loader_failure_said();

// The text of branch k's reactance cell when it held no number at all (it read as 0), for the
// network check to quote; nullptr otherwise. Kept from the last Database_Read.
const char* reactance_text(int k);

// Where the loader's progress and error lines go; nullptr (the default) means stdout.
extern FILE* loader_out;

// The network's name as the database gives it (the comment of table 176_BUS, which the importer
// sets to the case file's name), "" when it gives none; set by Database_Read.
extern std::string network_name;
