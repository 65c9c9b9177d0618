// B in compressed columns, its KLU ordering (kept, shared by copies) and factors (one per solver).
#include "model/b_solver.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>

#include <klu.h>

namespace {

// A KLU result object freed with the common settings it was made with.
klu_common defaults() {
  klu_common c;
  klu_defaults(&c);
  return c;
}

// KLU tells a shortage of memory by its status; it throws like every other allocation here.
void throw_if_out_of_memory(const klu_common& c) {
  if (c.status == KLU_OUT_OF_MEMORY || c.status == KLU_TOO_LARGE) throw std::bad_alloc();
}

}  // namespace

struct B_Solver::Kept {
  int n = 0;  // buses less the references
  std::vector<int> bus_of;  // reduced index -> bus index; empty when bus 1 is the only reference
  std::vector<int> start, row;
  std::vector<double> value;
  klu_symbolic* symbolic = nullptr;
  ~Kept() {
    klu_common c = defaults();
    if (symbolic) klu_free_symbolic(&symbolic, &c);
  }
};

struct B_Solver::Numeric {
  klu_common common = defaults();
  klu_numeric* numeric = nullptr;
  ~Numeric() {
    if (numeric) klu_free_numeric(&numeric, &common);
  }
};

B_Solver::B_Solver() = default;
B_Solver::~B_Solver() = default;

bool B_Solver::factored() const { return numeric_ && numeric_->numeric; }

long B_Solver::factor_entries() const { return factored() ? numeric_->numeric->lnz + numeric_->numeric->unz : 0; }

namespace {

// Bus index -> reduced index, -1 for a reference; empty when a reference is out of range or order.
std::vector<int> reduced_indices(int buses, const std::vector<int>& references) {
  std::vector<int> index(static_cast<size_t>(buses));
  size_t r = 0;
  int next = 0;
  for (int i = 0; i < buses; ++i) {
    if (r < references.size() && references[r] == i) {
      index[i] = -1;
      ++r;
    } else {
      index[i] = next++;
    }
  }
  if (r != references.size()) index.clear();
  return index;
}

}  // namespace

void reduced_susceptance(int buses, const std::vector<int>& tap, const std::vector<int>& z,
                         const std::vector<double>& x, const std::vector<int>& references, std::vector<int>& start,
                         std::vector<int>& row, std::vector<double>& value) {
  const std::vector<int> index = reduced_indices(buses, references);
  start.assign(1, 0);
  row.clear();
  value.clear();
  if (index.empty()) return;  // references out of range or order: an empty matrix
  const int n = buses - static_cast<int>(references.size());
  const size_t m = tap.size();
  // Each branch adds to at most four entries; the references' rows and columns are dropped.
  struct Entry {
    int col, row;
    double v;
  };
  std::vector<Entry> entries;
  entries.reserve(4 * m);
  for (size_t k = 0; k < m; ++k) {
    if (tap[k] == z[k]) continue;
    const int a = index[tap[k]], b = index[z[k]];
    const double s = 1.0 / x[k];
    if (a >= 0) entries.push_back({a, a, s});
    if (b >= 0) entries.push_back({b, b, s});
    if (a >= 0 && b >= 0) {
      entries.push_back({a, b, -s});
      entries.push_back({b, a, -s});
    }
  }
  // Counting sort by column, then by row within each column, in branch order: sums are taken in
  // one order whatever the number of branches.
  std::vector<int> count(static_cast<size_t>(n) + 1, 0);
  for (const Entry& e : entries) ++count[e.col + 1];
  for (int j = 0; j < n; ++j) count[j + 1] += count[j];
  std::vector<Entry> by_col(entries.size());
  {
    std::vector<int> fill(count.begin(), count.end() - 1);
    for (const Entry& e : entries) by_col[fill[e.col]++] = e;
  }
  start.assign(static_cast<size_t>(n) + 1, 0);
  row.clear();
  value.clear();
  std::vector<int> at(static_cast<size_t>(n), -1);  // row -> position in this column, -1 none
  std::vector<int> rows_here;
  for (int j = 0; j < n; ++j) {
    rows_here.clear();
    const size_t first = row.size();
    for (int p = count[j]; p < count[j + 1]; ++p) {
      const Entry& e = by_col[p];
      if (at[e.row] < 0) {
        at[e.row] = static_cast<int>(rows_here.size());
        rows_here.push_back(e.row);
      }
    }
    std::vector<int> sorted = rows_here;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i) at[sorted[i]] = static_cast<int>(first + i);
    row.insert(row.end(), sorted.begin(), sorted.end());
    value.resize(row.size(), 0.0);
    for (int p = count[j]; p < count[j + 1]; ++p) value[at[by_col[p].row]] += by_col[p].v;
    for (int r : sorted) at[r] = -1;
    start[j + 1] = static_cast<int>(row.size());
  }
}

bool B_Solver::factor(int buses, const std::vector<int>& tap, const std::vector<int>& z,
                      const std::vector<double>& x, const std::vector<int>& references) {
  numeric_.reset();
  kept_.reset();
  buses_ = buses;
  work_.clear();
  if (buses < 1 || tap.size() != z.size() || tap.size() != x.size()) return false;
  if (references.empty() || reduced_indices(buses, references).empty()) return false;
  auto kept = std::make_shared<Kept>();
  kept->n = buses - static_cast<int>(references.size());
  if (references.size() != 1 || references[0] != 0) {
    const std::vector<int> index = reduced_indices(buses, references);
    kept->bus_of.resize(static_cast<size_t>(kept->n));
    for (int i = 0; i < buses; ++i)
      if (index[i] >= 0) kept->bus_of[index[i]] = i;
  }
  reduced_susceptance(buses, tap, z, x, references, kept->start, kept->row, kept->value);
  if (kept->n > 0) {
    klu_common c = defaults();
    kept->symbolic = klu_analyze(kept->n, kept->start.data(), kept->row.data(), &c);
    if (!kept->symbolic) throw_if_out_of_memory(c);
    if (!kept->symbolic) return false;
  }
  kept_ = kept;
  auto numeric = std::make_unique<Numeric>();
  if (kept->n > 0) {
    numeric->numeric = klu_factor(kept->start.data(), kept->row.data(), kept->value.data(), kept->symbolic,
                                  &numeric->common);
    throw_if_out_of_memory(numeric->common);
    // KLU stops at an exactly zero pivot; a pivot so small against the others that the
    // condition estimate falls below the precision of a double is no better.
    if (!numeric->numeric || numeric->common.status != KLU_OK) return false;
    if (!klu_rcond(kept->symbolic, numeric->numeric, &numeric->common) ||
        !(numeric->common.rcond > DBL_EPSILON)) {
      numeric.reset();
      return false;
    }
  }
  numeric_ = std::move(numeric);
  return true;
}

std::unique_ptr<B_Solver> B_Solver::copy() const {
  if (!kept_ || !numeric_) return nullptr;
  auto other = std::make_unique<B_Solver>();
  other->buses_ = buses_;
  other->kept_ = kept_;
  auto numeric = std::make_unique<Numeric>();
  if (kept_->n > 0) {
    numeric->numeric = klu_factor(kept_->start.data(), kept_->row.data(), kept_->value.data(), kept_->symbolic,
                                  &numeric->common);
    throw_if_out_of_memory(numeric->common);
    if (!numeric->numeric) return nullptr;
  }
  other->numeric_ = std::move(numeric);
  return other;
}

void B_Solver::solve(double* p, int columns) {
  if (!kept_ || !numeric_ || columns < 1) return;
  const int n = kept_->n;
  const size_t stride = static_cast<size_t>(buses_);
  work_.resize(static_cast<size_t>(n) * columns);
  // KLU solves n x columns in column order: the reduced vectors are p's columns less the
  // references' entries (with bus 1 the only reference, each column less its entry 0).
  const std::vector<int>& bus_of = kept_->bus_of;
  if (bus_of.empty()) {
    for (int c = 0; c < columns; ++c) p[c * stride] = 0.0;
    if (n == 0) return;
    for (int c = 0; c < columns; ++c)
      std::memcpy(&work_[c * static_cast<size_t>(n)], p + c * stride + 1, n * sizeof(double));
  } else {
    for (int c = 0; c < columns; ++c)
      for (int j = 0; j < n; ++j) work_[c * static_cast<size_t>(n) + j] = p[c * stride + bus_of[j]];
    for (int c = 0; c < columns; ++c) std::fill(p + c * stride, p + (c + 1) * stride, 0.0);  // references at 0
    if (n == 0) return;
  }
  klu_solve(kept_->symbolic, numeric_->numeric, n, columns, work_.data(), &numeric_->common);
  if (bus_of.empty()) {
    for (int c = 0; c < columns; ++c)
      std::memcpy(p + c * stride + 1, &work_[c * static_cast<size_t>(n)], n * sizeof(double));
  } else {
    for (int c = 0; c < columns; ++c)
      for (int j = 0; j < n; ++j) p[c * stride + bus_of[j]] = work_[c * static_cast<size_t>(n) + j];
  }
}
