// Ready-made networks in memory, for the generator of data/sample_network.sql, tests and benchmarks.
#pragma once

#include <cstdio>
#include <string>

// Fills the network tables (bus, Gbus, bus_dsp, branch, Gbranch, branch_dsp.capacity/flow, bus_num,
// branch_num, demanda_L, max_demanda_L) exactly as loading data/sample_network.sql does: the bundled
// 176-bus network. Other state (hour, view, day statistics) is left as it was.
void build_sample_network();

// The same tables filled with a dense network: FULL_NETWORK_BUSES buses, FULL_NETWORK_BRANCHES
// branches of 10 vertices each, connected (every bus reaches bus 1), lines and transformers, within
// the diagram area.
enum { FULL_NETWORK_BUSES = 500, FULL_NETWORK_BRANCHES = 1000 };
void build_full_network();

// Writes CREATE TABLE 176_BUS / 176_BRANCH and INSERTs of the rows now in the tables, to load into
// any database (no CREATE DATABASE, no USE). Existing tables of those names are replaced.
// A value SQL has no literal for (infinite, not a number) is never written as another: then
// nothing is written and it returns false, with *error (when given) naming table, row and column.
bool write_network_sql(FILE* out, std::string* error = nullptr);
