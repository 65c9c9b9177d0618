// KLU against CHOLMOD on the reduced B of real-size networks: ordering and factor, and one solve
// (an hour's load flow; N-1 makes one per outage), 2,000 to 13,659 buses. The load flow uses KLU
// (model/b_solver.h).
#include <benchmark/benchmark.h>

#include <cholmod.h>
#include <klu.h>

#include <vector>

#include "bench/model/bench_networks.h"
#include "model/b_solver.h"
#include "model/loadflow.h"
#include "model/state.h"

namespace {

// Times two sparse solvers on the same reduced susceptance matrix. Each benchmark first has
// reduced_b rebuild the network tables and fill a Matrix in compressed-column form, outside the
// timed loop. The factor benchmarks repeat ordering and factorization in every pass; the solve
// benchmarks do both once beforehand and time only the solve.
struct Matrix {
  int n = 0;
  std::vector<int> start, row;
  std::vector<double> value;
  std::vector<double> rhs;
};

bool reduced_b(benchmark::State& state, Matrix& a) {
  if (!build_bench_network(static_cast<int>(state.range(0)))) {
    state.SkipWithError("no such network");
    return false;
  }
  std::vector<int> tap, z;
  std::vector<double> x;
  table_branch_ends(&tap, &z, &x);
  reduced_susceptance(bus_num, tap, z, x, a.start, a.row, a.value);
  a.n = bus_num - 1;
  a.rhs.resize(a.n);
  // Bus 0 has no row, so row i belongs to table bus i + 1: with 2,000 buses, rows 0 to 1998 take
  // buses 1 to 1999. The value is net injection at hour 12.
  for (int i = 0; i < a.n; ++i) a.rhs[i] = bus_dsp[i + 1].gen[12] - bus_dsp[i + 1].load[12];
  state.counters["buses"] = bus_num;
  return true;
}

void BM_KluFactor(benchmark::State& state) {
  Matrix a;
  if (!reduced_b(state, a)) return;
  klu_common c;
  klu_defaults(&c);
  double entries = 0;
  for (auto _ : state) {
    klu_symbolic* s = klu_analyze(a.n, a.start.data(), a.row.data(), &c);
    klu_numeric* f = klu_factor(a.start.data(), a.row.data(), a.value.data(), s, &c);
    // A failed factorization gives null and counts as 0. KLU keeps both L and U, whereas CHOLMOD's
    // lnz covers L alone, so the two counters are not like for like.
    entries = f ? f->lnz + f->unz : 0;
    klu_free_numeric(&f, &c);
    klu_free_symbolic(&s, &c);
  }
  state.counters["factor_entries"] = entries;
}

void BM_KluSolve(benchmark::State& state) {
  Matrix a;
  if (!reduced_b(state, a)) return;
  klu_common c;
  klu_defaults(&c);
  klu_symbolic* s = klu_analyze(a.n, a.start.data(), a.row.data(), &c);
  klu_numeric* f = klu_factor(a.start.data(), a.row.data(), a.value.data(), s, &c);
  std::vector<double> b;
  for (auto _ : state) {
    // klu_solve overwrites its right-hand side with the solution, so each pass needs a fresh copy;
    // the timing includes that copy.
    b = a.rhs;
    klu_solve(s, f, a.n, 1, b.data(), &c);
    benchmark::DoNotOptimize(b[0]);
  }
  klu_free_numeric(&f, &c);
  klu_free_symbolic(&s, &c);
}

// B as CHOLMOD's symmetric matrix (upper triangle read).
cholmod_sparse* cholmod_matrix(Matrix& a, cholmod_common* c) {
  // The flags after the size promise sorted, packed columns, so row indices must ascend within
  // each column.
  cholmod_sparse* m = cholmod_allocate_sparse(a.n, a.n, a.value.size(), 1, 1, 1, CHOLMOD_REAL, c);
  std::copy(a.start.begin(), a.start.end(), static_cast<int*>(m->p));
  std::copy(a.row.begin(), a.row.end(), static_cast<int*>(m->i));
  std::copy(a.value.begin(), a.value.end(), static_cast<double*>(m->x));
  return m;
}

void BM_CholmodFactor(benchmark::State& state) {
  Matrix a;
  if (!reduced_b(state, a)) return;
  cholmod_common c;
  cholmod_start(&c);
  cholmod_sparse* m = cholmod_matrix(a, &c);
  double entries = 0;
  for (auto _ : state) {
    cholmod_factor* l = cholmod_analyze(m, &c);
    cholmod_factorize(m, l, &c);
    entries = c.lnz;
    cholmod_free_factor(&l, &c);
  }
  // A matrix that is not positive definite leaves a warning status and a non-null factor, so only
  // the status shows it.
  if (c.status != CHOLMOD_OK) state.SkipWithError("CHOLMOD: not positive definite");
  state.counters["factor_entries"] = entries;
  cholmod_free_sparse(&m, &c);
  cholmod_finish(&c);
}

void BM_CholmodSolve(benchmark::State& state) {
  Matrix a;
  if (!reduced_b(state, a)) return;
  cholmod_common c;
  cholmod_start(&c);
  cholmod_sparse* m = cholmod_matrix(a, &c);
  cholmod_factor* l = cholmod_analyze(m, &c);
  cholmod_factorize(m, l, &c);
  cholmod_dense* b = cholmod_zeros(a.n, 1, CHOLMOD_REAL, &c);
  std::copy(a.rhs.begin(), a.rhs.end(), static_cast<double*>(b->x));
  cholmod_dense *x = nullptr, *y = nullptr, *e = nullptr;
  for (auto _ : state) {
    // The first call allocates x, y and e; later calls reuse them. b is left unchanged, so no copy
    // is needed here.
    cholmod_solve2(CHOLMOD_A, l, b, nullptr, &x, nullptr, &y, &e, &c);
    benchmark::DoNotOptimize(static_cast<double*>(x->x)[0]);
  }
  // These frees need c, so they must all come before cholmod_finish.
  cholmod_free_dense(&x, &c);
  cholmod_free_dense(&y, &c);
  cholmod_free_dense(&e, &c);
  cholmod_free_dense(&b, &c);
  cholmod_free_factor(&l, &c);
  cholmod_free_sparse(&m, &c);
  cholmod_finish(&c);
}

}  // namespace

BENCHMARK(BM_KluFactor)->Arg(2000)->Arg(2383)->Arg(13659)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CholmodFactor)->Arg(2000)->Arg(2383)->Arg(13659)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KluSolve)->Arg(2000)->Arg(2383)->Arg(13659)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CholmodSolve)->Arg(2000)->Arg(2383)->Arg(13659)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
