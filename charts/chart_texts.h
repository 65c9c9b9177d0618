// Read-out texts shared by the charts.
#pragma once

#include <string>

std::string hour_text(int h);  // "7 hs"

// The decimal a stored float stands for: the shortest decimal that reads back as v. A demand
// of 987.1 is kept as 987.09997..., which written to 9 digits and cut would read "987.09".
double decimal_of(float v);
