// The network's susceptance matrix B, factored once and solved for any number of injections.
//
// B is reduced: each island has one reference bus (angle 0; bus 1 unless said otherwise) whose row
// and column are left out, so B is non-singular exactly when every bus reaches a reference, no
// island has two, and no combination of (negative) reactances cancels. KLU factors it (sparse LU
// with partial pivoting, made for circuit matrices): a network with negative reactances has an
// indefinite B, which a Cholesky factorisation would refuse.
#pragma once

#include <memory>
#include <vector>

// The reduced B in compressed columns (row indices increasing within a column, duplicates
// summed, both triangles): the columns are the buses other than the references (0-based bus
// indices, ascending, each once), in bus order; with bus 1 the only reference, column j is bus
// j+2. Branch ends are 0-based bus indices.
void reduced_susceptance(int buses, const std::vector<int>& tap, const std::vector<int>& z,
                         const std::vector<double>& x, const std::vector<int>& references, std::vector<int>& start,
                         std::vector<int>& row, std::vector<double>& value);
inline void reduced_susceptance(int buses, const std::vector<int>& tap, const std::vector<int>& z,
                                const std::vector<double>& x, std::vector<int>& start, std::vector<int>& row,
                                std::vector<double>& value) {
  reduced_susceptance(buses, tap, z, x, {0}, start, row, value);
}

class B_Solver {
 public:
  B_Solver();
  ~B_Solver();
  B_Solver(const B_Solver&) = delete;
  B_Solver& operator=(const B_Solver&) = delete;

  // Builds and factors B of `buses` buses from the branches' end bus indices (0-based) and
  // reactances (parallel branches add; a branch from a bus to itself adds nothing), with one
  // reference bus per island (0-based indices, ascending; bus 1 alone when left out). False when
  // B is singular or has no usable pivot, or a reference is out of order; every index must be
  // within 0..buses-1. Throws std::bad_alloc when memory runs out (as copy does).
  bool factor(int buses, const std::vector<int>& tap, const std::vector<int>& z, const std::vector<double>& x,
              const std::vector<int>& references = {0});

  // In place, `columns` vectors of buses() entries one after the other: injections (MW) in,
  // angles (MW x p.u.) out. A reference bus's injection is not read (it takes its island's
  // mismatch) and its angle is 0. Uses this solver's own workspace: one thread at a time.
  void solve(double* p, int columns = 1);

  // A solver of the same factored matrix, for another thread: its own factor from the kept
  // ordering, so its solves give the same numbers bit for bit. nullptr when none is factored.
  std::unique_ptr<B_Solver> copy() const;

  int buses() const { return buses_; }
  bool factored() const;

  // Entries of the factors (L + U), for the benchmarks.
  long factor_entries() const;

 private:
  struct Kept;
  int buses_ = 0;
  std::shared_ptr<Kept> kept_;    // the matrix and its ordering, shared by copies
  struct Numeric;
  std::unique_ptr<Numeric> numeric_;
  std::vector<double> work_;
};
