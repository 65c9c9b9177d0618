// gridday-import FILE [--profile DAY.csv]: a case file as the SQL of gridday's two network tables.
//
// The SQL goes to stdout only once the whole import succeeded; one summary line (or the one
// message saying what is wrong) goes to stderr.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "data/generator/networks.h"
#include "import/case_file.h"
#include "import/day_profile.h"
#include "import/dc_model.h"
#include "import/layout.h"
#include "import/network_tables.h"
#include "import/summary.h"

namespace {

const size_t max_file_bytes = 64u << 20;  // far beyond 500 buses and 1000 branches

int usage() {
  std::fputs("usage: gridday-import FILE [--profile DAY.csv]\n"
             "  FILE     an IEEE Common Data Format file or a MATPOWER case (version 2)\n"
             "  DAY.csv  24 rows hour,load_factor,gen_factor (default: the built-in daily factors)\n"
             "Writes the SQL of the tables 176_BUS and 176_BRANCH on stdout.\n",
             stderr);
  return 2;
}

std::string read_file(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw Import_Error(path + ": " + std::strerror(errno));
  std::string text;
  char buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, got);
    if (text.size() > max_file_bytes) {
      std::fclose(f);
      throw Import_Error(path + ": larger than " + std::to_string(max_file_bytes >> 20) + " MB");
    }
  }
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) throw Import_Error(path + ": cannot be read");
  if (text.find('\0') != std::string::npos) throw Import_Error(path + ": a binary file, not a case file");
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string file, profile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--profile" && i + 1 < argc && profile.empty()) profile = argv[++i];
    else if (a.rfind("-", 0) != 0 && file.empty()) file = a;
    else return usage();
  }
  if (file.empty()) return usage();

  // Until the script is complete, anything a library prints on stdout goes to stderr instead.
  std::fflush(stdout);
  int sql_out = dup(STDOUT_FILENO);
  if (sql_out < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::perror("gridday-import: stdout");
    return 1;
  }
  try {
    Day_Factors day = builtin_day();
    std::string day_text = "built-in hourly factors";
    if (!profile.empty()) {  // its messages name the file
      day = read_day_csv(read_file(profile), profile);
      day_text = "factors of " + profile;
    }
    std::string text = read_file(file);
    Dc_Network net;
    try {
      net = build_dc_network(read_case(text));
    } catch (const Import_Error& e) {
      throw Import_Error(file + ": " + e.what());
    }
    int estimated = fill_network_tables(net, day);
    std::string layout_error;
    if (!layout_network(&layout_error)) throw Import_Error(layout_error);

    // The whole script is built first, so a failure leaves stdout empty.
    char* sql = nullptr;
    size_t size = 0;
    FILE* mem = open_memstream(&sql, &size);
    if (!mem) throw Import_Error(std::string("out of memory: ") + std::strerror(errno));
    std::string sql_error;
    bool written = write_network_sql(mem, &sql_error);
    if (std::fclose(mem) != 0) throw Import_Error("out of memory while writing the SQL");
    if (!written) {
      std::free(sql);
      throw Import_Error(sql_error);
    }
    std::string script(sql, size);
    std::free(sql);

    std::fflush(stdout);
    if (dup2(sql_out, STDOUT_FILENO) < 0) throw Import_Error(std::string("stdout: ") + std::strerror(errno));
    if (std::fwrite(script.data(), 1, script.size(), stdout) != script.size() || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "gridday-import: writing the SQL: %s\n", std::strerror(errno));
      return 1;
    }
    std::fprintf(stderr, "gridday-import: %s\n", import_summary(net, estimated, day_text).c_str());
    return 0;
  } catch (const Import_Error& e) {
    std::fprintf(stderr, "gridday-import: %s\n", e.what());
    return 1;
  }
}
