// gridday-import [--profile=DAY.csv] [--coords=FILE.csv] [--estimate-ratings=kv|peak|none] FILE: a
// case file as the SQL of gridday's two network tables. --profile=YEAR.csv --date=DATE: one day of a
// year of factors (as gridday-report year reads them). --area-loads: each area's base load instead.
//
// FILE "-" is standard input. The SQL goes to stdout only once the whole import succeeded; one
// summary line (or the one message saying what is wrong) goes to stderr.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "cli/command_line.h"
#include "data/generator/networks.h"
#include "import/case_file.h"
#include "import/coordinates.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/layout.h"
#include "import/network_tables.h"
#include "import/profile_date.h"
#include "import/summary.h"
#include "model/progress.h"
#include "model/state.h"
#include "model/year_profile.h"

namespace {

// 64u << 20 is 67,108,864 bytes. read_file compares after each chunk with '>', so a file of
// exactly that size passes, and shifting back by 20 gives the "64 MB" of its message.
const size_t max_file_bytes = 64u << 20;  // far beyond 500 buses and 1000 branches

// The command line: its options write into *settings.
struct Settings {
  // An empty string means the option was not given; main tests these texts with empty(), so only
  // the estimate, which has a default, can go straight to its parser.
  std::string profile;
  std::string coords;
  std::string estimate = "kv";
  // Kept as text so that main can check the digits itself and quote the user's own words in the
  // usage error.
  std::string raw_version;
  std::string date;
  bool area_loads = false;
  bool quiet = false;
};

// The returned program holds pointers into *settings, so settings must outlive it and stay where
// it is until the command line is parsed.
cli::Program command_line(Settings* settings) {
  return {"gridday-import", "FILE",
          "Writes an IEEE Common Data Format file, a MATPOWER case (version 2) or a PSS/E RAW file (versions\n"
          "29 to 35) as the SQL of the tables 176_BUS and 176_BRANCH on stdout, with a one-line diagram; a\n"
          "summary line goes to stderr.",
          "FILE - reads the case from standard input.",
          1, 1,
          {cli::value("profile", 0, "DAY.csv", &settings->profile,
                      "rows hour,load_factor,gen_factor and/or hour,area,load_factor,gen_factor (default: built-in factors)"),
           cli::value("date", 0, "YYYY-MM-DD", &settings->date,
                      "the day of this date of a --profile with a year of rows date,hour[,area],load_factor,gen_factor"),
           cli::flag("area-loads", 0, &settings->area_loads,
                     "write area,load_mw (each area's base load, the MW its load factors scale) instead of the SQL"),
           cli::value("coords", 0, "FILE.csv", &settings->coords,
                      "rows bus,x,y in the case's bus numbers, any units: the diagram follows them"),
           cli::value("estimate-ratings", 0, "kv|peak|none", &settings->estimate,
                      "a branch without a rating: its voltage's typical rating, 1.5 x its peak, or no capacity"),
           cli::value("raw-version", 0, "N", &settings->raw_version,
                      "a PSS/E RAW file's version (29 to 35) when the file gives none"),
           cli::flag("quiet", 'q', &settings->quiet, "no summary or progress lines (errors are still printed)")}};
}

// What messages call a file: "-" is standard input.
std::string file_name(const std::string& path) { return path == "-" ? "standard input" : path; }

// A file's name without its folders, as the text of an SQL string: quotes and backslashes
// escaped, at most 200 bytes, never cut inside a UTF-8 character.
std::string sql_comment_text(const std::string& path) {
  // Without a '/', find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is kept;
  // "cases/a.m" becomes "a.m".
  std::string base = path.substr(path.find_last_of('/') + 1);
  if (base.size() > 200) {
    // base[n] is the first byte to be dropped. While it is a UTF-8 continuation byte the cut would
    // split a character, so it moves back: with a two-byte character at 199 and 200, n goes from
    // 200 to 199 and the whole character is dropped.
    size_t n = 200;
    while (n > 0 && (static_cast<unsigned char>(base[n]) & 0xC0) == 0x80) --n;
    base.resize(n);
  }
  std::string out;
  for (char c : base) {
    // Doubling comes after the cut, so an escape pair is never split; the 200 bytes count the
    // unescaped name, and the result can be up to twice as long.
    if (c == '\'' || c == '\\') out += c;
    out += c;
  }
  return out;
}

std::string read_file(const std::string& path) {
  const std::string name = file_name(path);
  FILE* f = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (!f) throw Import_Error(path + ": " + std::strerror(errno));
  std::string text;
  char buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, got);
    // Checked inside the loop, so that an endless pipe on standard input is refused instead of
    // filling memory.
    if (text.size() > max_file_bytes) {
      if (f != stdin) std::fclose(f);
      throw Import_Error(name + ": larger than " + std::to_string(max_file_bytes >> 20) + " MB");
    }
  }
  // fread returns 0 at the end of the file and on an error alike; only ferror tells them apart,
  // and it has to be asked before fclose ends the stream.
  bool failed = std::ferror(f);
  if (f != stdin) std::fclose(f);
  if (failed) throw Import_Error(name + ": cannot be read");
  if (text.find('\0') != std::string::npos) throw Import_Error(name + ": a binary file, not a case file");
  return text;
}

}  // namespace

// Checks the options, parks stdout, then reads profile, coordinates and case, in that order, and
// builds the DC model. fill_network_tables must come before the area sums, the layout and the SQL,
// which work on the global tables. Returns 0 only after the output has been flushed.
int main(int argc, char** argv) {
  Settings settings;
  const cli::Program program = command_line(&settings);
  std::vector<std::string> operands;
  if (std::optional<int> status = cli::parse(program, argc, argv, &operands)) return *status;
  quiet_progress = settings.quiet;
  const std::string& file = operands[0];
  const std::string& profile = settings.profile;
  if (file == "-" && profile == "-")
    return cli::usage_error(program, "standard input can be read once: FILE and --profile are both '-'");
  if (!settings.date.empty() && profile.empty())
    return cli::usage_error(program, "--date picks a day of a --profile=YEAR.csv");
  Rating_Estimate estimate = Rating_Estimate::kv;
  if (!rating_estimate_from_text(settings.estimate, &estimate))
    return cli::usage_error(program, "--estimate-ratings takes kv, peak or none, not '" + settings.estimate + "'");
  int raw_version = 0;
  if (!settings.raw_version.empty()) {
    const std::string& v = settings.raw_version;
    // The length is tested first, so both characters exist and stoi sees exactly two digits and
    // cannot throw: "9" and "029" are refused. The casts are needed because isdigit is undefined
    // for negative char values.
    if (v.size() != 2 || !std::isdigit(static_cast<unsigned char>(v[0])) ||
        !std::isdigit(static_cast<unsigned char>(v[1])) || std::stoi(v) < 29 || std::stoi(v) > 35)
      return cli::usage_error(program, "--raw-version takes a version from 29 to 35, not '" + v + "'");
    raw_version = std::stoi(v);
  }

  // Until the script is complete, anything a library prints on stdout goes to stderr instead.
  std::fflush(stdout);
  // sql_out keeps the real stdout while descriptor 1 points at stderr. The flush before it sends
  // text already buffered to where it was meant to go.
  int sql_out = dup(STDOUT_FILENO);
  if (sql_out < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::perror("gridday-import: stdout");
    return 1;
  }
  try {
    Day_Factors day = builtin_day();
    std::string day_text = "built-in hourly load factors, generation following them";
    if (!profile.empty() && !settings.date.empty()) {
      try {
        day = day_of_year(read_year_profile(read_file(profile), file_name(profile)), settings.date);
      } catch (const Year_Profile_Error& e) {
        // Rethrown as the one type the outer handler catches, so that a bad year profile also ends
        // in a single message and status 1.
        throw Import_Error(e.what());
      }
      day_text = "factors of " + file_name(profile) + " for " + settings.date;
    } else if (!profile.empty()) {  // its messages name the file
      day = read_day_csv(read_file(profile), file_name(profile));
      day_text = "factors of " + file_name(profile);
      // Areas 1 and 3 with rows of their own add " (areas 1, 3 by their own rows)".
      if (!day.areas.empty()) {
        std::string areas;
        for (const auto& a : day.areas) areas += (areas.empty() ? "" : ", ") + std::to_string(a.first);
        day_text += std::string(" (") + (day.areas.size() == 1 ? "area " : "areas ") + areas + " by their own rows)";
      }
    }
    std::map<int, std::pair<double, double>> coordinate_rows;
    if (!settings.coords.empty())
      coordinate_rows = read_coordinates_csv(read_file(settings.coords), file_name(settings.coords));
    // Read outside the inner try: read_file's messages already name the file, and the handler
    // below would put the name in front a second time.
    std::string text = read_file(file);
    Dc_Network net;
    try {
      Case_File read = read_case(text, raw_version);
      // "PSS/E RAW" is 9 characters; comparing just those accepts a format text that goes on after
      // them.
      if (raw_version != 0 && read.format.compare(0, 9, "PSS/E RAW") != 0)
        throw Import_Error("--raw-version is for PSS/E RAW files; this is " +
                           std::string(read.format == "MATPOWER" ? "a MATPOWER case" : "an IEEE CDF file"));
      net = build_dc_network(read);
    } catch (const Import_Error& e) {
      throw Import_Error(file_name(file) + ": " + e.what());
    }
    Bus_Coordinates coords;
    // Must follow the same limit as the layout's choice of engine: 1,000 buses are reported as
    // neato, 1,001 as sfdp.
    std::string diagram_text = "laid out by Graphviz " + std::string(net.buses.size() <= neato_max_buses ? "neato" : "sfdp");
    if (!settings.coords.empty()) {
      coords = coordinates_for(net, coordinate_rows, file_name(settings.coords));
      diagram_text = "coordinates of " + file_name(settings.coords);
      if (coords.missing)
        diagram_text += " (" + std::to_string(coords.missing) + (coords.missing == 1 ? " bus" : " buses") +
                        " without them placed near " + (coords.missing == 1 ? "its" : "their") + " neighbours)";
      // layout_network falls back to Graphviz when no bus has coordinates, which would make
      // diagram_text untrue; a file for some other case is reported instead.
      if (coords.missing == static_cast<int>(net.buses.size()))
        throw Import_Error(file_name(settings.coords) + ": no row for any bus of the case");
    }
    const Filled_Tables filled = fill_network_tables(net, day, estimate);
    day_text += "; " + day_balance_summary(filled.day);
    if (settings.area_loads) {
      // What each area's load factor scales: its buses' base load in the DC model (loads, shunt
      // conductance, negative generation).
      std::map<int, double> area_load;
      // A new area starts at 0, and the map puts the rows in order of area number.
      for (int i = 0; i < bus_num; ++i) area_load[bus[i].area] += bus[i].load_mw;
      std::string out = "area,load_mw\n";
      for (const auto& a : area_load) {
        char line[64];
        std::snprintf(line, sizeof line, "%d,%.9g\n", a.first, a.second);
        out += line;
      }
      // Flushed while descriptor 1 still leads to stderr; otherwise library text left in the
      // buffer would come out in front of the CSV.
      std::fflush(stdout);
      if (dup2(sql_out, STDOUT_FILENO) < 0) throw Import_Error(std::string("stdout: ") + std::strerror(errno));
      // fwrite may only fill the buffer, so a full disk or closed pipe can first show at the
      // flush; both are checked.
      if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "gridday-import: writing the area loads: %s\n", std::strerror(errno));
        return 1;
      }
      // Leaves before the layout, so this mode never waits for Graphviz and prints no summary.
      return 0;
    }
    std::string layout_error;
    if (!layout_network(&layout_error, settings.coords.empty() ? nullptr : &coords)) throw Import_Error(layout_error);

    // The whole script is built first, so a failure leaves stdout empty.
    char* sql = nullptr;
    size_t size = 0;
    // sql and size are only settled once the stream is flushed or closed, and the buffer is then
    // the caller's to free.
    FILE* mem = open_memstream(&sql, &size);
    if (!mem) throw Import_Error(std::string("out of memory: ") + std::strerror(errno));
    std::string sql_error;
    // The result is held until after fclose, because the stream has to be closed, and its buffer
    // freed, on failure too.
    bool written = write_network_sql(mem, &sql_error);
    if (std::fclose(mem) != 0) throw Import_Error("out of memory while writing the SQL");
    if (!written) {
      std::free(sql);
      throw Import_Error(sql_error);
    }
    std::string script(sql, size);
    std::free(sql);
    // The case file's name, for the viewer's window titles: the comment of table 176_BUS.
    if (file != "-")
      script += "ALTER TABLE `176_BUS` COMMENT = '" + sql_comment_text(file) + "';\n";

    std::fflush(stdout);
    if (dup2(sql_out, STDOUT_FILENO) < 0) throw Import_Error(std::string("stdout: ") + std::strerror(errno));
    // A failure here can leave part of the script on stdout, so a caller has to go by the exit
    // status.
    if (std::fwrite(script.data(), 1, script.size(), stdout) != script.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "gridday-import: writing the SQL: %s\n", std::strerror(errno));
      return 1;
    }
    // Printed after the flush, so the summary line appears only when the whole script was written.
    if (!settings.quiet)
      std::fprintf(stderr, "gridday-import: %s; diagram: %s\n",
                   import_summary(net, filled.capacities, estimate, day_text).c_str(), diagram_text.c_str());
    return 0;
  } catch (const Import_Error& e) {
    std::fprintf(stderr, "gridday-import: %s\n", e.what());
    return 1;
  }
}
