// One small network written in both formats: a transformer with a tap ratio, a bus shunt, parallel
// branches, a swing bus that is not first; the MATPOWER copy adds what the DC model drops (a
// branch and a generator out of service, an isolated bus with its branch and generator).
#pragma once

#include <string>

#include "case_text.h"

// File buses 10, 20, 30 (swing), 40, 50; branches, in file order:
//   10-20 (rated 120 MVA), 20-30, 30-40 (transformer, tap 0.95), 40-50, 40-50 (parallel), 10-40.
inline std::string small_cdf() {
  return cdf_file({cdf_bus({10, "Ten", 0, 50, 0, 0.1}), cdf_bus({20, "Twenty", 2, 0, 80}),
                   cdf_bus({30, "Thirty", 3, 0, 100}), cdf_bus({40, "Forty", 0, 60, 0, 0, 0.2, 69}),
                   cdf_bus({50, "Fifty", 0, 40, 0, 0, 0, 11})},
                  {cdf_branch({10, 20, 0.1, 120}), cdf_branch({20, 30, 0.2}), cdf_branch({30, 40, 0.1, 0, 0.95, 1}),
                   cdf_branch({40, 50, 0.1}), cdf_branch({40, 50, 0.2}), cdf_branch({10, 40, 0.25})});
}

inline std::string small_matpower() {
  return R"(function mpc = small
% a small network, for the import tests
mpc.version = '2';
mpc.baseMVA = 100;
mpc.bus = [
	10	1	50	0	10	0	1	1	0	138	1	1.1	0.9;
	20	2	0	0	0	0	1	1	0	138	1	1.1	0.9;
	30	3	0	0	0	0	1	1	0	138	1	1.1	0.9;
	40	1	60	0	0	20	1	1	0	69	1	1.1	0.9;
	50	1	40	0	0	0	1	1	0	11	1	1.1	0.9;
	60	4	25	0	0	0	1	1	0	11	1	1.1	0.9;
];
mpc.gen = [
	20	80	0	10	-10	1	100	1	200	0;
	20	500	0	10	-10	1	100	0	600	0;
	30	60	0	10	-10	1	100	1	200	0;
	30	40	0	10	-10	1	100	1	200	0;
	60	5	0	10	-10	1	100	1	200	0;
];
mpc.branch = [
	10	20	0.01	0.1	0.02	120	0	0	0	0	1	-360	360;
	20	30	0.01	0.2	0.02	0	0	0	0	0	1	-360	360;
	30	40	0.01	0.1	0.02	0	0	0	0.95	0	1	-360	360;
	20	50	0.01	0.3	0.02	0	0	0	0	0	0	-360	360;
	40	50	0.01	0.1	0.02	0	0	0	0	0	1	-360	360;
	40	50,	0.01,	0.2,	0.02	0	0	0	0	0	1	-360	360;  % parallel, commas
	50	60	0.01	0.1	0.02	0	0	0	0	0	1	-360	360;
	10	40	0.01	0.25	0.02	0	0	0	0	0	1	-360	360;
];
mpc.bus_name = {
	'Ten';
	'Twenty';
	'Thirty';
	'Forty';
	'Fifty';
	'Sixty';
};
)";
}
