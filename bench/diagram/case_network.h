// Imported networks for the drawing scenes at scale: case2383wp.m (2,383 buses) and a synthetic
// network of 13,659 buses and 20,467 branches, read, solved and laid out as gridday-import does.
#pragma once

// Fills the tables with the network of that many buses (2383 or 13659), imported at the first
// call and copied back from memory after. False, with the reason on stderr, when it cannot be.
bool load_case_network(int buses);
