// Slices of a year: the figures of a run of days, written by `gridday-report year --slice` (a
// cluster task's share of the year) and merged by `gridday-report merge` into exactly the table
// one run over all the days writes.
//
// A slice file is text, one line each:
//   gridday-year-slice,1,PROFILE,FIRST,LAST,NETWORK,BRANCHES,FROM,TO
//       the format's version; the profile's fingerprint (16 hex digits) and its first and last date;
//       the network's fingerprint and branch count; the slice's first and last date
//   the column line (kSliceColumns)
//   one row per branch, in order: branch,from_bus,to_bus,capacity_estimated, the counts and peaks of
//       Year_Branch (loadings as %.9g, which reads back exactly), and `top`: the slice's highest N-1
//       loadings (up to 1000) separated by ';', highest first
//   end,BRANCHES
// A file without its end line is incomplete (its task failed or is still writing).
//
// Index: Slice_Header, network_fingerprint, slice_header_text, slice_row_text, read_slice.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "security/year_stats.h"

struct Slice_Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Slice_Header {
  uint64_t profile = 0;
  long profile_first = 0, profile_last = 0;  // days since 1970-01-01
  uint64_t network = 0;
  int branches = 0;
  long first = 0, last = 0;                 // the slice's days
};

// A branch's row of a slice: what the year table needs besides the figures.
struct Slice_Row {
  int from_bus = 0, to_bus = 0, capacity_estimated = 0;
  Year_Branch figures;
};

// Of the tables' network: buses, branches, their ends, reactances, capacities, base loads,
// generation and areas, so that slices computed from different networks are told apart.
uint64_t network_fingerprint();

extern const char* const kSliceColumns;
std::string slice_header_text(const Slice_Header& h);
std::string slice_row_text(int branch, const Slice_Row& row);

// The header of a slice from its first line. Throws Slice_Error naming the file.
Slice_Header read_slice_header(const std::string& first_line, const std::string& file);

// Reads a whole slice file. Throws Slice_Error naming the file and line.
void read_slice(const std::string& text, const std::string& file, Slice_Header* header, std::vector<Slice_Row>* rows);
