// Typical thermal ratings of overhead lines by voltage level, for the branches a case file gives no
// rating: one standard conductor (or bundle of them) per band of nominal voltages, and its
// continuous current. The rating is sqrt(3) x base kV x that current, so a 132 kV line of the
// 110 kV band's conductor rates higher than a 110 kV one, as it does in the field.
//
// The conductors and currents are the standard line types of the open-source grid modelling
// tools (pandapower's and PyPSA's, which take them from Oeding and Oswald, "Elektrische
// Kraftwerke und Netze"); the 330-360 kV, 450-600 kV and 600 kV and above bands, which those
// types do not cover, bundle the same conductors as the networks of those voltages do. README.md
// ("Capacities") lists the table with how sure each figure is.
#pragma once

struct Line_Type {
  double from_kv;         // the band's lowest base kV (it runs up to the next band's)
  const char* conductor;  // per phase
  double current_ka;      // continuous thermal current
};

// The bands, lowest first: every base kV above 0 falls in exactly one.
const Line_Type* line_types(int* count);

// The line type of a base kV; nullptr for 0, a negative or a non-finite base kV (unknown).
const Line_Type* line_type_of_kv(double kv);

// sqrt(3) x kv x the band's current: the MVA a line of that voltage typically carries; 0 when
// the voltage is unknown.
double typical_line_rating_mva(double kv);
