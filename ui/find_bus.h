// The detail window's find field: "f" opens it; a bus number or part of a name, then Return,
// centres the view on that bus at a readable zoom and marks it for a few seconds ("no bus ..."
// otherwise); Escape closes it.
#pragma once

// The bus a search text names: a whole number is the bus's number, anything else part of its
// name (any case); the first such bus's row, -1 when none.
int find_bus(const char* text);

// A key for the find field: true when the field took it ("f" opens it when it is closed).
bool find_key(unsigned char key);
