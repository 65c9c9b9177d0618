// DC load flow for the hour in horario: branch flows (magnitude and signed), loading percent, the
// hour's mean and maximum; the hour's bus angles are kept for the contingency screening.
#pragma once

void simulator();

// The inverse of B depends only on bus_num and the (tap_bus, z_bus, x) of every branch, so it is
// kept between calls and rebuilt whenever any of them changed. Off: allocate, invert, multiply
// (m_mlt) and free in every call. The results are the same bit for bit; benchmarks compare the two.
extern bool loadflow_reuse_inverse;

// True when the last simulator() call computed its hour; false when it refused (hour out of
// range, or a network the load flow cannot solve: the reason went to stderr) and left every
// result as it was.
bool loadflow_last_ok();

// Forgets the kept inverse (frees it); the next call rebuilds it.
void loadflow_forget_inverse();

// Row i of the kept inverse of B (bus_num doubles) of the network the last load flow solved, or
// nullptr when none is kept (the inverse is not reused, or B was singular).
// B is symmetric, so row i is also column i.
const double* loadflow_inverse_row(int i);

// Version stamps, all from one counter that grows with every change: of the kept inverse (a new
// network), of hour h's results (its last successful load flow), of any result at all.
unsigned loadflow_inverse_version();
unsigned loadflow_hour_version(int h);
unsigned loadflow_results_version();

// Bus angles of hour h from its last successful load flow (MW x p.u., bus_num doubles): a
// branch's signed flow is (angle[tap] - angle[z]) / x. nullptr for an hour outside 0..23 or one
// not solved for a network of bus_num buses.
const double* loadflow_angles(int h);
