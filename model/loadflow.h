// DC load flow for the hour in horario: branch flows, loading percent, the hour's mean and maximum.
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
