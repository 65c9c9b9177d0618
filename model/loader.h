// Loads the network from the database into the tables and totals the hourly demand.
#pragma once

void Database_Read();
