// The three programs' command lines as a user types them: --help, -h, --version and a word they do
// not understand, with no X display and no database within reach (none of these may need either).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs the built programs through the shell and compares their exit status, stdout and stderr with
// the exact text expected. run gives each call its own temporary directory for the two outputs,
// takes DISPLAY away and points the database socket at a path that does not exist. The
// parameterized tests put the same questions to all three programs, and the last test covers the
// operands that differ between them.
struct Program_Run {
  int status;
  std::string out, err;
};

// A file that cannot be opened reads as an empty string.
std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

Program_Run run(const std::string& exe, const std::string& args) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char d[] = "/tmp/gridday-cli-XXXXXX";
  if (!mkdtemp(d)) return {-1, "", ""};
  std::string dir = d;
  // args stays unquoted so that the shell splits "hours flows" into two words. A program that
  // hangs is killed after 120 seconds, and the empty stdin keeps it from waiting for input.
  std::string cmd = "env -u DISPLAY GRIDDAY_DB_SOCKET=/nonexistent/gridday.sock GRIDDAY_DB_HOST=localhost "
                    "timeout -s KILL 120 '" + exe + "' " + args + " >'" + dir + "/out' 2>'" + dir + "/err' </dev/null";
  int status = std::system(cmd.c_str());
  // system returns a wait status, so the exit code has to be unpacked; -1 stands for a shell that
  // did not exit normally. Both files are read here, before the directory goes.
  Program_Run r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_all(dir + "/out"), read_all(dir + "/err")};
  std::system(("rm -rf '" + dir + "'").c_str());
  return r;
}

struct Program_Case {
  const char* name;
  const char* exe;
  // Starts with a space unless empty, because it is joined straight onto "[OPTION]...".
  const char* operands;  // in the usage line
  const char* version;   // the --version line
};
void PrintTo(const Program_Case& c, std::ostream* os) { *os << c.name; }

class Programs : public ::testing::TestWithParam<Program_Case> {};

TEST_P(Programs, HelpGoesToStdoutWithStatus0) {
  const Program_Case& p = GetParam();
  for (const char* args : {"--help", "-h", "-q --help"}) {
    Program_Run r = run(p.exe, args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
    EXPECT_EQ(r.err, "") << args;
    // rfind from position 0 can match only at the start, so this checks that the output begins
    // with the usage line.
    EXPECT_EQ(r.out.rfind(std::string("Usage: ") + p.name + " [OPTION]..." + p.operands + "\n", 0), 0u)
        << args << "\n" << r.out;
    for (const char* option : {"  -q, --quiet ", "  -h, --help ", "      --version "})
      EXPECT_NE(r.out.find(option), std::string::npos) << option << " in\n" << r.out;
  }
}

TEST_P(Programs, VersionGoesToStdoutWithStatus0) {
  Program_Run r = run(GetParam().exe, "--version");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, std::string(GetParam().version) + " " + GRIDDAY_VERSION + "\n");
}

TEST_P(Programs, UsageErrorNamesTheWordWithStatus2) {
  const std::string name = GetParam().name;
  // The first row spells out the pair type, because the compiler cannot deduce it from bare
  // braces.
  for (const auto& [args, says] : {std::pair<const char*, std::string>{"--frob", "unrecognized option '--frob'"},
                                   {"-Z", "invalid option '-Z'"},
                                   {"--quiet=1", "option '--quiet' takes no value"}}) {
    Program_Run r = run(GetParam().exe, args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_EQ(r.err, name + ": " + says + "\nTry '" + name + " --help' for more information.\n") << args;
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, Programs,
    ::testing::Values(Program_Case{"gridday", GRIDDAY_VIEWER_EXE, "", "gridday"},
                      Program_Case{"gridday-report", GRIDDAY_REPORT_EXE, " [TABLE] [SLICE...]", "gridday-report (gridday)"},
                      Program_Case{"gridday-import", GRIDDAY_IMPORT_EXE, " FILE", "gridday-import (gridday)"}),
    [](const auto& info) {
      // A test name may not contain the hyphen of "gridday-report", so each program gets a plain
      // word instead.
      std::string n = info.param.name;
      return n == "gridday" ? std::string("Viewer") : n == "gridday-report" ? std::string("Report") : std::string("Import");
    });

// Operands each program checks itself.
TEST(Operands, EachProgramNamesTheOperandItDidNotUnderstand) {
  struct Case {
    const char* exe;
    const char* args;
    std::string says;
  };
  // The expected lines name the first word that does not fit: "hours" is a table for the report,
  // so "flows" is the one refused, while the viewer takes no operands and refuses "hours" itself.
  for (const Case& c : {Case{GRIDDAY_REPORT_EXE, "flow", "gridday-report: unknown table 'flow' (hours, flows, n1, n1-islanding, stress, year, days, merge)"},
                        Case{GRIDDAY_REPORT_EXE, "hours flows", "gridday-report: unexpected argument 'flows'"},
                        Case{GRIDDAY_VIEWER_EXE, "hours", "gridday: unexpected argument 'hours'"},
                        Case{GRIDDAY_IMPORT_EXE, "a.m b.m", "gridday-import: unexpected argument 'b.m'"},
                        Case{GRIDDAY_IMPORT_EXE, "", "gridday-import: missing FILE"},
                        Case{GRIDDAY_IMPORT_EXE, "--profile=- -", "gridday-import: standard input can be read once: FILE and --profile are both '-'"}}) {
    Program_Run r = run(c.exe, c.args);
    EXPECT_EQ(r.status, 2) << c.args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.args;
    // The text before the first colon is the program's name: "gridday-import: missing FILE" gives
    // "gridday-import" for the hint line.
    std::string name = c.says.substr(0, c.says.find(':'));
    EXPECT_EQ(r.err, c.says + "\nTry '" + name + " --help' for more information.\n") << c.args;
  }
}

}  // namespace
