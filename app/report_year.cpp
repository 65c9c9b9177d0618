// The year's tables: the profile's days in blocks (load flows day by day, then the block's N-1 at
// once), the figures gathered per branch and per day, then written; slices merged.
//
// Sections: reading files | the run over the days | year, days | merge.
#include "app/report_year.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>

#include "app/report_output.h"
#include "model/bus_numbers.h"
#include "model/capacities.h"
#include "model/loadflow.h"
#include "model/progress.h"
#include "model/state.h"
#include "model/work_progress.h"
#include "model/year_day.h"
#include "model/year_profile.h"
#include "security/year_screen.h"
#include "security/year_slice.h"
#include "security/year_stats.h"

namespace {

// Memory for a block's hours: the flows, the screening's worst cases (4 doubles) and the base
// loadings, per branch and hour; at 20,467 branches about 45 days fit.
constexpr double kBlockBytes = 9e8;
// In order: the flow as a double, the screening's four doubles and the base loading as a float, 44
// bytes in all. The sum must follow any change to what run_days or the screening keeps per hour.
constexpr double kBytesPerBranchHour = 8 + 4 * 8 + 4;

void say(const std::string& message) { std::fprintf(stderr, "gridday-report: %s\n", message.c_str()); }

// ---- reading files -----------------------------------------------------------------------------------

bool read_file(const std::string& name, std::string* text) {
  // Standard input is read to its end, so it can supply only one text per run.
  if (name == "-") {
    std::ostringstream s;
    s << std::cin.rdbuf();
    *text = s.str();
    return true;
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    say(name + ": cannot be read: " + std::strerror(errno));
    return false;
  }
  std::ostringstream s;
  // An empty file gives an empty text and still counts as read; judging the content is left to the
  // parser that gets it.
  s << in.rdbuf();
  *text = s.str();
  return true;
}

// ---- the run over the days ---------------------------------------------------------------------------

struct Year_Run {
  Year_Profile profile;
  // Indices into the profile counted from 0, both ends included.
  int first = 0, last = 0;  // profile days
  // A profile index plus day0 is a calendar day, the form in which the figures, the slice headers
  // and the day rows carry their dates.
  long day0 = 0;            // the profile's first day, days since 1970-01-01
  std::vector<Year_Branch> branches;
  // Entry 0 is the day at index first, not the profile's first day.
  std::vector<Year_Day> days;  // when asked for
};

// A branch without capacity gets 0 % instead of a division by zero. Otherwise a flow of 50 on a
// capacity of 200 gives 25.
float percent_of(float capacity, float flow) {
  return capacity == 0.0f ? 0.0f : (float)((double)flow / capacity * 100.0);
}

// Reads the profile and the range. Returns 0, or the exit status after a message.
int read_request(const Year_Request& r, Year_Run* run) {
  // Status 2 stands for a mistake on the command line, 1 for input that cannot be read or used.
  if (r.profile.empty()) {
    say("year and days need --profile=YEAR.csv (date,hour,load_factor,gen_factor)");
    return 2;
  }
  std::string text;
  if (!read_file(r.profile, &text)) return 1;
  try {
    run->profile = read_year_profile(text, r.profile == "-" ? "standard input" : r.profile);
  } catch (const Year_Profile_Error& e) {
    say(e.what());
    return 1;
  }
  parse_date(run->profile.dates.front(), &run->day0);
  // The whole profile is the default range; day_range narrows it only when --days was given.
  run->first = 0;
  run->last = run->profile.days() - 1;
  std::string error;
  if (!r.days.empty() &&
      !day_range(run->day0, run->profile.days(), run->profile.file, r.days, &run->first, &run->last, &error)) {
    say("--days=" + r.days + ": " + error);
    // A refused value without ".." does not have the form of a range and counts as a usage mistake
    // (2); one that has the form but is refused gives 1.
    return r.days.find("..") == std::string::npos ? 2 : 1;
  }
  return 0;
}

// Every day of the run: its load flows, then, a block of days at a time, the N-1 of all its hours,
// gathered into run->branches (and run->days when with_days). Returns 0 or the exit status.
int run_days(Year_Run* run, bool with_days, bool quiet) {
  const int m = branch_num;
  std::unique_ptr<Year_Days> days;
  try {
    days = std::make_unique<Year_Days>(run->profile);
  } catch (const Year_Profile_Error& e) {
    say(e.what());
    return 1;
  }
  std::vector<int> tap, z;
  std::vector<double> x;
  table_branch_ends(&tap, &z, &x);
  Year_Screen screen;
  // Started once for the run: the blocks differ only in their flows and share the same branch ends
  // and reactances.
  if (!screen.start(bus_num, tap, z, x)) {
    say("the network's susceptance matrix is singular: no N-1 screening");
    return 1;
  }
  const int count = run->last - run->first + 1;
  // At least one day, however large the network, and no more than the run has. With 1,000 branches
  // a day takes 1,000 * 24 * 44 = 1,056,000 bytes, so up to 852 days go into one block.
  const int block_days = std::max(
      1, std::min(count, static_cast<int>(kBlockBytes / (std::max(m, 1) * HOURS * kBytesPerBranchHour))));
  run->branches.assign(m, Year_Branch{});
  if (with_days) run->days.assign(count, Year_Day{});
  Work_Progress meter("gridday-report",
                      "N-1 of " + std::to_string(count) + (count == 1 ? " day" : " days") + " (" +
                          std::to_string(m) + " outages, " + std::to_string(count * HOURS) + " hours)",
                      quiet ? nullptr : stderr);
  std::vector<double> flow;
  std::vector<float> base;
  std::vector<float> day_base(HOURS), day_n1(HOURS);
  std::vector<int> day_outage(HOURS);
  // A run of 100 days in blocks of 41 is worked off as 41, 41 and 18 days.
  for (int b0 = run->first; b0 <= run->last; b0 += block_days) {
    const int nd = std::min(block_days, run->last - b0 + 1);
    // Hours in this block, and also the length of one branch's row in flow and base.
    const size_t H = static_cast<size_t>(nd) * HOURS;
    const double done = b0 - run->first;
    flow.resize(static_cast<size_t>(m) * H);
    base.resize(flow.size());
    for (int d = 0; d < nd; ++d) {
      std::string error;
      // A day that fails ends the run. No CSV has been produced by then, because the callers print
      // only after run_days has succeeded.
      if (!days->compute(b0 + d, &error)) {
        say(run->profile.file + ": " + error);
        return 1;
      }
      for (int h = 0; h < HOURS; ++h) {
        // The load flow results are indexed by branch and hour but not by day, so they are copied
        // out before the next day is computed.
        const double* f = loadflow_flows(h);
        for (int l = 0; l < m; ++l) {
          // One row per branch, the hours of the block side by side. With two days in the block (H
          // = 48), branch 2 on day 1 at hour 3 is at 2 * 48 + 24 + 3 = 123.
          const size_t at = static_cast<size_t>(l) * H + static_cast<size_t>(d) * HOURS + h;
          flow[at] = f[l];
          base[at] = branch_dsp[l].percent[h];
        }
      }
      // The load flows count as a tenth of a block's work and the screening as the other nine, so
      // a finished block has advanced the meter by exactly its nd days.
      meter.update((done + 0.1 * (d + 1)) / count);
    }
    screen.screen(flow.data(), H, [&](double f) { meter.update((done + 0.1 * nd + 0.9 * nd * f) / count); });
    for (int l = 0; l < m; ++l) {
      const float capacity = branch_dsp[l].capacity;
      for (int d = 0; d < nd; ++d) {
        for (int h = 0; h < HOURS; ++h) {
          const size_t i = static_cast<size_t>(d) * HOURS + h;
          const float b = base[static_cast<size_t>(l) * H + i];
          const int k = screen.outage(l, i);
          // The N-1 loading never falls below the base case. With capacity 200, a worst outage
          // flow of 150 is 75 %, so a base loading of 80 % stays 80. A negative k means no outage
          // was found, and the base loading stands alone.
          const float n1 = k < 0 ? b : std::max(b, percent_of(capacity, static_cast<float>(screen.worst(l, i))));
          add_hour(run->branches[l], run->day0 + b0 + d, h, b, n1, k);
          day_base[h] = b;
          day_n1[h] = n1;
          day_outage[h] = k;
        }
        // The three arrays hold one branch's single day and are refilled for the next, so they
        // have to be handed over here, after the last hour. The index turns the profile day into a
        // position within the run.
        if (with_days) add_day_branch(run->days[b0 + d - run->first], l, day_base.data(), day_n1.data(), day_outage.data());
      }
      trim_top(run->branches[l]);
    }
  }
  // The dates are filled in separately because add_day_branch is not told the day.
  if (with_days)
    for (int d = 0; d < count; ++d) run->days[d].day = run->day0 + run->first + d;
  meter.finish();
  return 0;
}

// Both a direct year run and a merge end here, so their tables have the same format. The row
// number is the branch index.
void print_year_table(const std::vector<Slice_Row>& rows) {
  csv("%s", kYearColumns);
  for (size_t l = 0; l < rows.size(); ++l)
    csv("%s", year_row_text(static_cast<int>(l), rows[l].from_bus, rows[l].to_bus, rows[l].capacity_estimated,
                            rows[l].figures)
                  .c_str());
}

// The network's side of each row: the ends as the user knows the buses, and whether the capacity
// is an estimate.
std::vector<Slice_Row> rows_of(const Year_Run& run) {
  std::vector<Slice_Row> rows(run.branches.size());
  for (size_t l = 0; l < rows.size(); ++l) {
    // The ends are stored counted from 1, while shown_bus_number takes an index from 0.
    rows[l].from_bus = shown_bus_number(branch[l].tap_bus - 1);
    rows[l].to_bus = shown_bus_number(branch[l].z_bus - 1);
    rows[l].capacity_estimated = capacity_estimated(static_cast<int>(l)) ? 1 : 0;
    rows[l].figures = run.branches[l];
  }
  return rows;
}

}  // namespace

// ---- year, days --------------------------------------------------------------------------------------

int report_year(const Year_Request& r) {
  // Nothing is printed until both steps have returned 0; any other status goes straight to the
  // caller.
  Year_Run run;
  if (int status = read_request(r, &run)) return status;
  if (int status = run_days(&run, false, r.quiet)) return status;
  const std::vector<Slice_Row> rows = rows_of(run);
  if (!r.slice) {
    print_year_table(rows);
    return 0;
  }
  Slice_Header h;
  // The fingerprints, the profile's full span and the branch count let report_merge refuse slices
  // that do not belong together.
  h.profile = run.profile.fingerprint;
  h.profile_first = run.day0;
  h.profile_last = run.day0 + run.profile.days() - 1;
  h.network = network_fingerprint();
  h.branches = static_cast<int>(rows.size());
  // The slice's own days, as opposed to the profile's span above: indices 31 to 58 become day0 +
  // 31 to day0 + 58. The merge uses them to find gaps and overlaps.
  h.first = run.day0 + run.first;
  h.last = run.day0 + run.last;
  csv("%s", slice_header_text(h).c_str());
  csv("%s", kSliceColumns);
  for (size_t l = 0; l < rows.size(); ++l) csv("%s", slice_row_text(static_cast<int>(l), rows[l]).c_str());
  // With the row count on the last line, a slice cut short can be told from a whole one.
  csv("end,%zu\n", rows.size());
  return 0;
}

int report_days(const Year_Request& r) {
  Year_Run run;
  if (int status = read_request(r, &run)) return status;
  // The per-branch figures are gathered here too, but only the per-day ones are printed.
  if (int status = run_days(&run, true, r.quiet)) return status;
  csv("%s", kDaysColumns);
  for (const Year_Day& d : run.days) csv("%s", day_row_text(d).c_str());
  return 0;
}

// ---- merge -------------------------------------------------------------------------------------------

namespace {

// Both ends are included, so a single day shows the same date twice.
std::string span(long first, long last) { return date_text(first) + ".." + date_text(last); }

}  // namespace

// Works in two passes: the headers alone decide whether the slices fit together, and only then are
// the files read whole. A wrong set is thus refused early. Nothing here uses the loaded network.
int report_merge(const std::vector<std::string>& files, const Year_Request& r) {
  if (files.empty()) {
    say("merge needs the slices to merge (files written by gridday-report year --slice)");
    return 2;
  }
  // The headers first: every slice of one profile and network, together covering the days once.
  struct Slice {
    std::string file;
    Slice_Header header;
  };
  std::vector<Slice> slices;
  for (const std::string& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::string first_line;
    if (!in) {
      say(f + ": cannot be read: " + std::strerror(errno) + " (did its task fail?)");
      return 1;
    }
    // Only the first line is read in this pass, however long the slice is.
    std::getline(in, first_line);
    try {
      slices.push_back({f, read_slice_header(first_line, f)});
    } catch (const Slice_Error& e) {
      say(e.what());
      return 1;
    }
  }
  const Slice_Header& h0 = slices[0].header;
  for (const Slice& s : slices)
    if (s.header.profile != h0.profile || s.header.profile_first != h0.profile_first ||
        s.header.profile_last != h0.profile_last) {
      say(s.file + " comes from another profile than " + slices[0].file);
      return 1;
    } else if (s.header.network != h0.network || s.header.branches != h0.branches) {
      say(s.file + " comes from another network than " + slices[0].file);
      return 1;
    }
  // Sorted by first day, so comparing each slice with its predecessor is enough to find gaps and
  // overlaps, whatever order the files were given in.
  std::stable_sort(slices.begin(), slices.end(),
                   [](const Slice& a, const Slice& b) { return a.header.first < b.header.first; });
  // h0 refers to the first position, which may hold another slice after the sort. That does no
  // harm, as the profile fields have just been checked to be equal in all of them.
  long want_first = h0.profile_first, want_last = h0.profile_last;
  if (!r.days.empty()) {
    int a = 0, b = 0;
    std::string error;
    if (!day_range(h0.profile_first, static_cast<int>(h0.profile_last - h0.profile_first + 1), "the slices' profile",
                   r.days, &a, &b, &error)) {
      say("--days=" + r.days + ": " + error);
      return r.days.find("..") == std::string::npos ? 2 : 1;
    }
    want_first = h0.profile_first + a;
    want_last = h0.profile_first + b;
  }
  // The first day not yet covered. For days 0 to 9 in slices 0..4 and 5..9 it goes from 0 to 5 to
  // 10, and being past want_last at the end means nothing is missing.
  long next = want_first;
  for (size_t i = 0; i < slices.size(); ++i) {
    const Slice_Header& h = slices[i].header;
    const std::string days = " (" + span(h.first, h.last) + ")";
    // Must come before the overlap test: it ensures that the first slice does not start before
    // next, so slices[i - 1] is not reached with i = 0.
    if (h.first < want_first || h.last > want_last) {
      say(slices[i].file + days + " lies outside the days to merge, " + span(want_first, want_last));
      return 1;
    }
    if (h.first < next) {
      say(slices[i].file + days + " overlaps " + slices[i - 1].file + " (" +
          span(slices[i - 1].header.first, slices[i - 1].header.last) + "): slices must not share days");
      return 1;
    }
    if (h.first > next) {
      say("no slice has the days " + span(next, h.first - 1) + " (before " + slices[i].file + ")");
      return 1;
    }
    next = h.last + 1;
  }
  if (next <= want_last) {
    say("no slice has the days " + span(next, want_last) + " (after " + slices.back().file + ")");
    return 1;
  }
  // Then each slice whole, in the order of its days, into the figures of the days before it.
  std::vector<Slice_Row> merged;
  // One file at a time, so memory holds the merged rows and a single slice rather than all of
  // them.
  for (size_t i = 0; i < slices.size(); ++i) {
    std::string text;
    if (!read_file(slices[i].file, &text)) return 1;
    Slice_Header h;
    std::vector<Slice_Row> rows;
    try {
      read_slice(text, slices[i].file, &h, &rows);
    } catch (const Slice_Error& e) {
      say(e.what());
      return 1;
    }
    if (i == 0) {
      // The first slice becomes the starting point, and its bus numbers and estimate flags are the
      // ones printed.
      merged = std::move(rows);
      continue;
    }
    // Rows are matched by position, which relies on the header check that all slices have the same
    // network and number of branches.
    for (size_t l = 0; l < merged.size(); ++l) add_days(merged[l].figures, rows[l].figures);
  }
  print_year_table(merged);
  return 0;
}
