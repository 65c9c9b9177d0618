// Meshed networks of a given size, written straight into the tables (used until a shared generator exists).
#pragma once

// buses in a ring with chords, about two branches per bus (500 buses: 1000 branches),
// loads on every bus, generation on every fifth, capacities that load some branches heavily.
void build_bench_network(int buses);
