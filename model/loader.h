// Loads the network from the database into the tables and totals the hourly demand.
#pragma once

#include <cstdio>

void Database_Read();

// Where the loader's progress and error lines go; nullptr (the default) means stdout.
extern FILE* loader_out;
