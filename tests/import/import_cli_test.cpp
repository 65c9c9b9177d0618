// gridday-import as a user runs it: SQL on stdout only when the whole file imported, one line on
// stderr, and for every kind of bad input one clear message, a non-zero status and nothing on stdout.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "case_text.h"
#include "raw_cases.h"
#include "small_cases.h"

namespace {

// Runs the import program as a child process and checks its exit status, stdout and stderr. The
// fixture gives a test its own scratch folder: write() puts input files there, and run() hands a
// command line to the shell, catches both streams in files of that folder and returns them in this
// struct. Many bad inputs are a good fixture text changed in one place, and a table pairs them
// with the start of the message they must bring. The tests hold the program to status 0 for
// success, 1 for input it cannot use and 2 for a wrong command line.
struct Import_Run {
  int status;
  std::string out, err;
};

// Reads the bytes as they are. An empty file, and one that cannot be opened, both come back as an
// empty string.
std::string read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// GoogleTest makes a new fixture object for each test, so no test sees files that another one
// wrote.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp() writes the final name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char d[] = "/tmp/gridday-import-XXXXXX";
    ASSERT_NE(mkdtemp(d), nullptr);
    dir = d;
  }
  // Runs after a failed assertion too, so the scratch folder does not stay behind when a test
  // stops early.
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }

  // Returns the full path, which callers quote for the shell and look for in messages. Writing a
  // name again replaces the file.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = dir + "/" + name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, before any
    // run() that reads the file.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // args goes to the shell as it stands, so a caller quotes its own paths and may add a
  // redirection such as "- <small.m". The names out and err in the scratch folder are taken: each
  // run overwrites them, and an input file must not use them.
  Import_Run run(const std::string& args) {
    // From the scratch folder, so a test can name its files relative to it.
    std::string cmd = "cd '" + dir + "' && '" + std::string(GRIDDAY_IMPORT_EXE) + "' " + args + " >'" + dir +
                      "/out' 2>'" + dir + "/err'";
    int status = std::system(cmd.c_str());
    // -1 marks a shell that did not exit normally, a value no exit status can have. Both files are
    // read after system() has returned, when their contents are complete.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_all(dir + "/out"), read_all(dir + "/err")};
  }
  std::string dir;
};

// Counts line ends, not pieces of text: a message without its final newline counts 0, so a check
// for 1 also demands that the line is finished.
int lines(const std::string& s) {
  int n = 0;
  for (char c : s) n += c == '\n';
  return n;
}

// The checks on the SQL look for a few landmarks: the opening comment, one CREATE TABLE and one
// INSERT. The counts are checked through the summary.
TEST_F(Cli, WritesTheTablesAndOneSummaryLine) {
  // The CDF and the MATPOWER fixture must give the same counts, swing bus and estimates, so one
  // set of expectations serves both.
  for (const std::string& text : {small_cdf(), small_matpower()}) {
    Import_Run r = run("'" + write("small.txt", text) + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind() with position 0 can match at the very start alone, which makes it a "starts with"
    // test; the same form is used further down for messages.
    EXPECT_EQ(r.out.rfind("-- gridday network tables", 0), 0u) << r.out.substr(0, 200);
    EXPECT_NE(r.out.find("CREATE TABLE `176_BUS`"), std::string::npos);
    EXPECT_NE(r.out.find("INSERT INTO `176_BRANCH` VALUES"), std::string::npos);
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("5 buses, 6 branches (1 transformer)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("renumbered with swing bus 30 as bus 1"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("capacity estimated for 5 branches"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("line charging of 6 branches"), std::string::npos) << r.err;
  }
  // The MATPOWER fixture also holds parts that are out of service or isolated. They must be named
  // as dropped and stay out of the 5 buses and 6 branches counted above.
  Import_Run m = run("'" + write("small.m", small_matpower()) + "'");
  EXPECT_NE(m.err.find("dropped: 1 branch out of service, 1 branch to an isolated bus, 1 isolated bus (60), "
                       "1 generator out of service, 1 generator at an isolated bus"),
            std::string::npos)
      << m.err;
}

// --estimate-ratings: the summary says what the capacities of the unrated branches are; the SQL
// holds them; an unknown choice is a usage error.
TEST_F(Cli, EstimateRatingsChoosesTheCapacitiesOfUnratedBranches) {
  // Quoted here once, because run() puts it behind the option without quotes of its own. That is
  // also why the option texts below end in a space.
  const std::string small = "'" + write("small.txt", small_cdf()) + "'";
  const struct {
    const char* option;
    const char* says;
  } choices[] = {
      {"", "capacity estimated for 5 branches without a rating: 2 by the typical rating of their voltage, 3 by 1.5"},
      {"--estimate-ratings=kv ", "2 by the typical rating of their voltage"},
      {"--estimate-ratings=peak ", "capacity estimated for 5 branches without a rating: 1.5 times their peak flow"},
      {"--estimate-ratings none ", "no capacity for 5 branches without a rating (shown grey)"},
  };
  // The empty option shows the default: it must bring the same 2 by voltage and 3 by peak as kv.
  // The last choice gives its value as a separate word, the others with "=".
  for (const auto& c : choices) {
    Import_Run r = run(c.option + small);
    ASSERT_EQ(r.status, 0) << c.option << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.option << r.err;
    // Looked for under every choice: how ratings are estimated must not change what is said about
    // the day or the -20.0 MW mismatch.
    EXPECT_NE(r.err.find("day: built-in hourly load factors, generation following them; the file's own mismatch "
                         "(load less generation, -20.0 MW) on the swing bus, following the hour's load"),
              std::string::npos)
        << r.err;
  }
  // An unknown choice is refused as a wrong command line, so the status is 2 although the case
  // file itself is good.
  Import_Run bad = run("--estimate-ratings=volts " + small);
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("--estimate-ratings takes kv, peak or none, not 'volts'"), std::string::npos) << bad.err;
}

// --coords: the diagram follows the user's coordinates; a bus without a row is placed near its
// neighbours and counted; a bad row is one clear line and status 1.
TEST_F(Cli, CoordinatesPlaceTheBusesAsTheUserHasThem) {
  std::string small = write("small.m", small_matpower());
  // Buses 10, 20, 40, 50 by longitude and latitude; 30 (the swing bus) left out; 60 is dropped as
  // isolated by the import and passed over.
  std::string coords = write("coords.csv", "bus,x,y\n10,-113.5,33.1\n20,-112.0,33.1\n40,-113.5,34.0\n"
                                           "50,-112.0,34.0\n60,0,0\n");
  // The paths are absolute, and the summary must repeat the coordinate file's path as it was
  // given.
  Import_Run r = run("--coords '" + coords + "' '" + small + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  // The 1 bus is 30, which has no row. Bus 60 has a row but was dropped, so it counts neither as
  // placed nor as missing. The closing newline in the text makes this the end of the summary line.
  EXPECT_NE(r.err.find("; diagram: coordinates of " + dir + "/coords.csv (1 bus without them placed near its neighbours)\n"),
            std::string::npos)
      << r.err;
  // bar_x1, bar_y1 of each bus row: west left of east, north above south.
  auto bar = [&](const std::string& name) {
    // The opening quote and the "'," after it make the whole name match, so a name that merely
    // contains this one is not taken.
    size_t row = r.out.find("'" + name + "',");
    std::vector<double> cells;
    // Starts behind the name's closing quote and comma, at the first number after it. The body
    // moves p past each number and the character that ends it; when that character is the row's
    // ")", r.out[p - 1] shows it and the loop stops.
    for (size_t p = r.out.find("',", row) + 2; r.out[p - 1] != ')';) {
      char* end;
      cells.push_back(std::strtod(r.out.c_str() + p, &end));
      p = end - r.out.c_str() + 1;
    }
    // The bus number and name come before the cells, so cells[0] is the third column. 16 data
    // cells and 48 hourly ones take indexes 0 to 63, which puts bar_x1 at 64 and bar_y1 at 65.
    return std::make_pair(cells[64], cells[65]);  // after 16 data columns and 48 hourly ones
  };
  auto b10 = bar("10 Ten"), b20 = bar("20 Twenty"), b40 = bar("40 Forty"), b50 = bar("50 Fifty"), b30 = bar("30 Thirty");
  // Order is compared, not position, so the layout may scale and shift the coordinates. Buses 10
  // and 40 share a longitude, as do 20 and 50.
  EXPECT_LT(b10.first, b20.first);
  EXPECT_LT(b40.first, b50.first);
  // Latitude 33.1 must come out below 34.0 in y: the diagram's y grows to the north.
  EXPECT_LT(b10.second, b40.second);
  EXPECT_LT(b20.second, b50.second);
  // The swing bus, tied to 20 and 40, lies between them.
  EXPECT_GT(b30.first, b40.first - 1);
  // The margin of 1 on both sides lets the bus sit level with a neighbour without failing the
  // test.
  EXPECT_LT(b30.first, b20.first + 1);

  const struct {
    const char* name;
    const char* csv;
    const char* says;
  } bad[] = {
      {"NotInTheCase", "bus,x,y\n10,1,1\n77,2,2\n", "coords.csv: bus 77 is not a bus of the case"},
      {"Twice", "10,1,1\n20,2,2\n10,3,3\n", "coords.csv line 3: bus 10 is given twice (first on line 1)"},
      {"NotANumber", "10,1,1\n20,east,2\n", "coords.csv line 2, column 2 (x): \"east\" is not a number"},
      {"BeyondAFloat", "10,1,1e39\n", "coords.csv line 1, column 3 (y): \"1e39\" is beyond what the tables hold"},
      {"FractionalBus", "10.5,1,1\n", "coords.csv line 1, column 1 (bus): \"10.5\" is not a whole number"},
      {"TwoFields", "10,1\n", "coords.csv line 1: 2 fields; each row is bus,x,y"},
      {"NoBusOfTheCase", "60,1,1\n", "coords.csv: no row for any bus of the case"},
  };
  for (const auto& c : bad) {
    // Overwrites the good file from above, so the path in coords now leads to the bad rows.
    write("coords.csv", c.csv);
    Import_Run b = run("--coords '" + coords + "' '" + small + "'");
    EXPECT_EQ(b.status, 1) << c.name;
    EXPECT_EQ(b.out, "") << c.name;
    EXPECT_EQ(lines(b.err), 1) << c.name << ": " << b.err;
    // Compares the start of the message, so the table may give a message's beginning and leave out
    // the rest.
    EXPECT_EQ(b.err.rfind("gridday-import: " + dir + "/" + c.says, 0), 0u) << c.name << ": " << b.err;
  }
}

// A RAW file's summary names what was not read and what the DC flow leaves out.
TEST_F(Cli, RawSummarySaysWhatWasSkippedAndLeftOut) {
  Import_Run r = run("'" + write("small.raw", raw_case(34)) + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.err), 1) << r.err;
  // The file lists 4 buses; the fifth is the star point of the three-winding transformer. The 6
  // branches are two parallel lines, the phase shifter and three windings, and the shifter and
  // windings make the 4 transformers.
  EXPECT_NE(r.err.find("PSS/E RAW version 34: 5 buses, 6 branches (4 transformers, 1 phase shifter), 2 generators"),
            std::string::npos) << r.err;
  // The search starts at the "ignored" part, because the counts before it rightly mention 1 phase
  // shifter. Were that part absent, this check would pass by itself; the FACTS check below fails
  // then.
  EXPECT_EQ(r.err.find("phase shift", r.err.find("ignored by the DC flow")), std::string::npos) << "the flow takes it";
  EXPECT_NE(r.err.find("dropped: 1 branch out of service, 1 generator out of service, 1 load out of service"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; not read (not needed by the DC flow): 2 lines of system-wide data, 2 areas, 1 zone, 1 owner, "
                       "1 switched shunt;"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; ignored by the DC flow: 1 FACTS device,"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(", 1 DC line blocked or out of service"), std::string::npos) << r.err;
  // The star point must reach the tables as a bus of its own, numbered after the file's four.
  EXPECT_NE(r.out.find("(5,'5 STAR',"), std::string::npos);
}

// Old Macintosh files end their lines with a CR alone; the summary says what it found in the
// singular where there is one.
TEST_F(Cli, ReadsCrLineEndsAndSaysWhatItFoundInTheSingular) {
  std::string m = small_matpower();
  for (char& c : m)
    if (c == '\n') c = '\r';
  Import_Run r = run("'" + write("mac.m", m) + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("5 buses, 6 branches (1 transformer)"), std::string::npos) << r.err;

  // Each oddity occurs once, so that its note has to use the singular: bus 2 is a second swing bus
  // and has base kV -138, and bus 3 has base kV 0.
  std::string cdf = cdf_file({cdf_bus({1, "A", 3, 0, 100}), cdf_bus({2, "B", 3, 30, 0, 0, 0, -138}),
                              cdf_bus({3, "C", 0, 30, 0, 0, 0, 0})},
                             {cdf_branch({1, 2, 0.1}), cdf_branch({2, 3, 0.1})}, "\r");
  Import_Run c = run("'" + write("mac.txt", cdf) + "'");
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_NE(c.err.find("3 buses, 2 branches"), std::string::npos) << c.err;
  EXPECT_NE(c.err.find("; 1 more swing bus taken as a generator bus;"), std::string::npos) << c.err;
  EXPECT_NE(c.err.find("; negative base kV at 1 bus (first voltage level);"), std::string::npos) << c.err;
  EXPECT_NE(c.err.find("; no base kV at 1 bus (first voltage level);"), std::string::npos) << c.err;
}

TEST_F(Cli, ProfileFileSetsTheDay) {
  std::string csv;
  // One row for each hour 0 to 23 with both factors 1, so the tables must show the file's own
  // values unchanged.
  for (int h = 0; h < 24; ++h) csv += std::to_string(h) + ",1,1\n";
  Import_Run r = run("'" + write("small.m", small_matpower()) + "' --profile '" + write("day.csv", csv) + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("day: factors of " + dir + "/day.csv"), std::string::npos) << r.err;
  // Bus 2 (file bus 10) loads 60 MW at every hour: load_h00 ... load_h23 (columns 18, 20, ... 64).
  size_t row = r.out.find("(2,'10 Ten',");
  // Has to stop the test here: with no row found, the reading below would start from a meaningless
  // position.
  ASSERT_NE(row, std::string::npos);
  std::vector<double> cells;
  // The same walk over a row as in the coordinates test: from behind the name to the closing ")".
  for (size_t p = r.out.find("',", row) + 2; r.out[p - 1] != ')';) {
    char* end;
    cells.push_back(std::strtod(r.out.c_str() + p, &end));
    p = end - r.out.c_str() + 1;
  }
  ASSERT_GE(cells.size(), 79u - 2);  // the name is skipped
  // Columns count from 0 and cells lacks the first two, number and name, hence the - 2. Load and
  // generation alternate, hence the step of 2: hour 0 is cells[16] and hour 23 is cells[62].
  for (int h = 0; h < 24; ++h) EXPECT_EQ(cells[18 + 2 * h - 2], 60) << "hour " << h;
}

// The case or the day from standard input ("-"), --profile=FILE and --profile FILE alike, a file
// whose name starts with "-" after "--", and -q without the summary line: the same tables each time.
// The SQL of the tables, without the last statement naming the case file (standard input names none).
std::string tables_of(const std::string& sql) {
  // If the statement is not there, find() gives npos and the whole text is returned, so nothing is
  // cut by mistake.
  return sql.substr(0, sql.find("ALTER TABLE `176_BUS` COMMENT"));
}

TEST_F(Cli, StandardInputOptionFormsAndDoubleDash) {
  std::string csv;
  for (int h = 0; h < 24; ++h) csv += std::to_string(h) + ",0.5,0.5\n";
  write("day.csv", csv);
  // The same text under two names: a difference between the runs' tables can then come from the
  // arguments alone.
  write("small.m", small_matpower());
  write("-small.m", small_matpower());
  // The reference run. Its status and its day are asserted first, since comparing the others with
  // a failed run would prove nothing.
  Import_Run plain = run("small.m --profile day.csv");
  ASSERT_EQ(plain.status, 0) << plain.err;
  ASSERT_NE(plain.err.find("day: factors of day.csv"), std::string::npos) << plain.err;
  // The case file's name goes with the tables, for the viewer's window titles.
  EXPECT_NE(plain.out.find("\nALTER TABLE `176_BUS` COMMENT = 'small.m';\n"), std::string::npos);

  struct Case {
    const char* args;
    const char* day;  // as the summary names it; nullptr: no summary line
  };
  // In turn: the case from standard input, the day from standard input, a file name that looks
  // like an option, and --profile shortened to --prof together with -q. The names are relative,
  // which works because run() changes to the scratch folder.
  for (const Case& c : {Case{"--profile=day.csv - <small.m", "day.csv"},
                        Case{"--profile=- small.m <day.csv", "standard input"},
                        Case{"--profile day.csv -- -small.m", "day.csv"},
                        Case{"-q small.m --prof=day.csv", nullptr}}) {
    Import_Run r = run(c.args);
    ASSERT_EQ(r.status, 0) << c.args << "\n" << r.err;
    EXPECT_EQ(tables_of(r.out), tables_of(plain.out)) << c.args;
    // A null day must not reach the string sum in the check below; it marks the quiet run, where
    // stderr has to be empty.
    if (c.day)
      EXPECT_NE(r.err.find(std::string("day: factors of ") + c.day), std::string::npos) << c.args << "\n" << r.err;
    else
      EXPECT_EQ(r.err, "") << c.args;
  }

  // After "--" nothing is an option any more, so the profile argument counts as a second file and
  // is refused with status 2.
  Import_Run after_dashes = run("-- -small.m --profile=day.csv");  // a second file, not an option
  EXPECT_EQ(after_dashes.status, 2);
  EXPECT_NE(after_dashes.err.find("unexpected argument '--profile=day.csv'"), std::string::npos) << after_dashes.err;

  // A day profile offered as the case fits no known format. With no path to name, the message says
  // "standard input" in its place.
  Import_Run bad = run("- <day.csv");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err.rfind("gridday-import: standard input: neither an IEEE Common Data Format file", 0), 0u)
      << bad.err;
}

// text is a std::string and not a char pointer because one of the cases holds a NUL byte.
struct Bad {
  const char* name;
  std::string text;
  const char* says;  // after "gridday-import: FILE: "
};
// GoogleTest finds this function by the argument's type and prints the short name where it would
// otherwise dump the struct.
void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

// The small CDF with one card replaced (line numbers: title 1, bus header 2, buses 3-7, -999 8,
// branch header 9, branches 10-15).
std::string cdf_with(int line, const std::string& card) {
  std::string t = small_cdf();
  size_t start = 0;
  for (int l = 1; l < line; ++l) start = t.find('\n', start) + 1;
  // Stops at the CR, so the card's own CR and LF stay and the line numbers in the messages remain
  // right. This needs a fixture with CR LF ends.
  size_t end = t.find('\r', start);
  return t.replace(start, end - start, card);
}

std::string matpower_with(const std::string& from, const std::string& to) {
  std::string t = small_matpower();
  size_t at = t.find(from);
  // Replaces the first match. If the fixture no longer holds the text, the result is no case file
  // at all, so the test fails visibly and does not run on an unchanged fixture.
  return at == std::string::npos ? "fixture has no " + from : t.replace(at, from.size(), to);
}

// The version 33 RAW case with one line replaced (lines: case 1-3, buses 4-7, loads 9-12, fixed
// shunt 14, generators 16-18, branches 20-22, transformers 24-27 and 28-32).
std::string raw_with(int line, const std::string& record) {
  std::string t = raw_case(33);
  size_t start = 0;
  for (int l = 1; l < line; ++l) start = t.find('\n', start) + 1;
  // Replaces up to the LF and keeps it, so a record can be changed without shifting the lines
  // after it.
  return t.replace(start, t.find('\n', start) - start, record);
}

// Ends the file just before the first match, which may lie in the middle of a section or of a
// record that takes several lines.
std::string raw_cut(const std::string& before) {
  std::string t = raw_case(33);
  return t.substr(0, t.find(before));
}

// Buses in a row, each linked to the next, with extra circuits between buses 1 and 2; it needs at
// least two buses. Bus 1 is the swing bus. The CDF number field has 4 columns, so numbers stay
// whole up to 9999.
std::string chain_cdf(int buses, int parallel) {
  std::vector<std::string> b, k;
  for (int i = 1; i <= buses; ++i) b.push_back(cdf_bus({i, "Bus", i == 1 ? 3 : 0, 1, 0}));
  for (int i = 1; i < buses; ++i) k.push_back(cdf_branch({i, i + 1, 0.1}));
  for (int i = 0; i < parallel; ++i) k.push_back(cdf_branch({1, 2, 0.1}));
  return cdf_file(b, k, "\n");
}

// No size is too large: more buses and branches than the first design's 500 and 1000 import.
TEST_F(Cli, AnySizeImports) {
  // 510 buses need 509 links, and the 500 parallel circuits bring the total to the 1009 branches
  // expected below.
  Import_Run r = run("'" + write("chain.txt", chain_cdf(510, 500)) + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  // The summary is the last line (the layout's progress lines may come before it on a busy machine).
  const size_t summary = r.err.rfind('\n', r.err.size() - 2) + 1;  // npos + 1 == 0: a single line
  // The match must begin exactly where the last line begins; the same words further along would
  // not do.
  EXPECT_EQ(r.err.find("gridday-import: IEEE CDF: 510 buses, 1009 branches", summary), summary) << r.err;
  EXPECT_NE(r.out.find("INSERT INTO `176_BRANCH` VALUES"), std::string::npos);
}

// Joins the scratch folder and run() of Cli with a table of parameters. Being a class of its own,
// it leaves the TEST_F tests on Cli unparameterized.
class Bad_Input : public Cli, public ::testing::WithParamInterface<Bad> {};

TEST_P(Bad_Input, OneMessageNonZeroStatusNothingOnStdout) {
  // All cases use the same file name, so nothing but the content can tell the program which format
  // it has.
  std::string path = write("case.txt", GetParam().text);
  Import_Run r = run("'" + path + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(lines(r.err), 1) << r.err;
  // The prefix must name the file by the path given, and the case's text must follow directly.
  EXPECT_EQ(r.err.rfind("gridday-import: " + path + ": " + GetParam().says, 0), 0u) << r.err;
}

// The case names become test names, so they must be unique and made of letters and digits. Binary
// passes its length, 16 characters and 3 control bytes, because a plain literal would end at the
// NUL. RawVersion28 and RawVersion36 sit just outside the range 29 to 35. RawDcLineBeyondAFloat
// uses two values that fit a float but whose product does not: 3e38 A at 3e38 kV is 9e73 MW.
INSTANTIATE_TEST_SUITE_P(
    Files, Bad_Input,
    ::testing::Values(
        Bad{"NeitherFormat", "bus,branch\n1,2\n", "neither an IEEE Common Data Format file"},
        Bad{"Empty", "", "neither an IEEE Common Data Format file"},
        Bad{"CdfTruncatedCard", cdf_with(5, cdf_bus({30, "Thirty", 3, 0, 100}).substr(0, 70)),
            "line 5: bus card is truncated: 70 columns, at least 114 needed"},
        Bad{"CdfTextInLoad", cdf_with(3, [] { std::string c = cdf_bus({10, "Ten", 0, 50, 0}); put(c, 41, 49, "5O.0"); return c; }()),
            "line 3, bus card, columns 41-49 (load MW): \"5O.0\" is not a number"},
        Bad{"CdfTextInReactance", cdf_with(11, [] { std::string c = cdf_branch({20, 30, 0.2}); put(c, 30, 40, "0.2;DROP"); return c; }()),
            "line 11, branch card, columns 30-40 (reactance X): \"0.2;DROP\" is not a number"},
        Bad{"CdfFractionalBusNumber", cdf_with(4, [] { std::string c = cdf_bus({20, "Twenty", 2, 0, 80}); put(c, 1, 4, "2.5"); return c; }()),
            "line 4, bus card, columns 1-4 (bus number): \"2.5\" is not a whole number"},
        Bad{"CdfBadBusType", cdf_with(3, cdf_bus({10, "Ten", 7, 50, 0})), "line 3, bus card, columns 25-26 (type): 7"},
        Bad{"CdfCutInBranchData", small_cdf().substr(0, small_cdf().find("  10   40")),
            "the branch data (from line 9) does not end with -999: the file is truncated"},
        Bad{"CdfNoBranchData", small_cdf().substr(0, small_cdf().find("BRANCH")),
            "no \"BRANCH DATA FOLLOWS\" card after the bus data"},
        Bad{"CdfBadMvaBase", [] { std::string t = small_cdf(); t.replace(31, 6, " lots "); return t; }(),
            "line 1, title card, columns 32-37 (MVA base): \"lots\" is not a positive number"},
        Bad{"CdfBranchToMissingBus", cdf_with(15, cdf_branch({10, 99, 0.25})),
            "line 15: branch 10-99 ends at bus 99, which is not in the bus data"},
        Bad{"CdfBusTwice", cdf_with(4, cdf_bus({10, "Ten again", 2, 0, 80})),
            "line 4: bus 10 is listed twice (first on line 3)"},
        Bad{"CdfNoSwingBus", cdf_with(5, cdf_bus({30, "Thirty", 2, 0, 100})), "no swing bus (bus type 3)"},
        Bad{"CdfZeroReactance", cdf_with(13, cdf_branch({40, 50, 0})),
            "line 13: branch 40-50 has reactance 0; the DC load flow needs a non-zero reactance"},
        Bad{"CdfIsland",
            cdf_file({cdf_bus({1, "A", 3, 0, 10}), cdf_bus({2, "B", 0, 10, 0}), cdf_bus({3, "C", 0, 5, 0}),
                      cdf_bus({4, "D", 0, 5, 0})},
                     {cdf_branch({1, 2, 0.1}), cdf_branch({3, 4, 0.1})}),
            "2 buses have no path of branches in service to the swing bus 1 and no swing bus (bus type 3) in their island: 3, 4"},
        Bad{"MatpowerShortRow", matpower_with("\t50\t1\t40\t0\t0\t0\t1\t1\t0\t11\t1\t1.1\t0.9;", "\t50\t1\t40\t0\t0\t0\t1\t1\t0\t11\t1\t1.1;"),
            "line 10: mpc.bus row has 12 columns, at least 13 needed"},
        Bad{"MatpowerTextInMatrix", matpower_with("0.01\t0.2\t0.02\t0\t0\t0\t0\t0\t1", "0.01\tx\t0.02\t0\t0\t0\t0\t0\t1"),
            "line 22, mpc.branch column 4 (BR_X): \"x\" is not a number"},
        Bad{"MatpowerUnclosedMatrix", small_matpower().substr(0, small_matpower().find("];\nmpc.bus_name")),
            "mpc.branch (line 20) has no closing ]: the file is truncated"},
        Bad{"MatpowerVersion1", matpower_with("mpc.version = '2';", "mpc.version = '1';"),
            "line 3: MATPOWER case version \"1\"; only version 2 is read"},
        Bad{"MatpowerNoGen", matpower_with("mpc.gen = [", "mpc.generators = ["), "no mpc.gen matrix in the MATPOWER case"},
        Bad{"MatpowerBranchToMissingBus", matpower_with("\t10\t40\t0.01\t0.25", "\t10\t41\t0.01\t0.25"),
            "line 28: branch 10-41 ends at bus 41, which is not in the bus data"},
        Bad{"MatpowerGeneratorAtMissingBus", matpower_with("\t60\t5\t0", "\t61\t5\t0"),
            "line 18: generator at bus 61, which is not in mpc.bus"},
        Bad{"MatpowerBadBusType", matpower_with("\t20\t2\t0", "\t20\t5\t0"), "line 7, mpc.bus column 2 (BUS_TYPE): 5"},
        Bad{"MatpowerTooFewNames", matpower_with("\t'Sixty';\n", ""), "line 30: mpc.bus_name has 5 names for 6 buses"},
        Bad{"MatpowerUnclosedName", matpower_with("'Sixty'", "'Sixty"), "line 36: a name in mpc.bus_name has no closing quote"},
        Bad{"Binary", std::string("BUS DATA FOLLOWS\0\x01\x02", 19), "a binary file, not a case file"},
        // Numbers beyond a float would be stored as other numbers: refused like text.
        Bad{"CdfLoadBeyondFloat", cdf_with(3, [] { std::string c = cdf_bus({10, "Ten", 0, 50, 0}); put(c, 41, 49, "3.5e38"); return c; }()),
            "line 3, bus card, columns 41-49 (load MW): \"3.5e38\" is beyond what the tables hold (3.4e38)"},
        Bad{"CdfUnusedFieldBeyondFloat", cdf_with(3, [] { std::string c = cdf_bus({10, "Ten", 0, 50, 0}); put(c, 28, 33, "1e39"); return c; }()),
            "line 3, bus card, columns 28-33: \"1e39\" is beyond what the tables hold (3.4e38)"},
        Bad{"MatpowerLoadBeyondDouble", matpower_with("\t40\t1\t60\t", "\t40\t1\t1e300\t"),
            "line 9, mpc.bus column 3 (PD): \"1e300\" is beyond what the tables hold (3.4e38)"},
        Bad{"MatpowerNegativeBeyondFloat", matpower_with("\t40\t1\t60\t0\t", "\t40\t1\t60\t-1e39\t"),
            "line 9, mpc.bus column 4 (QD): \"-1e39\" is beyond what the tables hold (3.4e38)"},
        Bad{"MatpowerOverflowingExponent", matpower_with("\t40\t1\t60\t", "\t40\t1\t1e999\t"),
            "line 9, mpc.bus column 3 (PD): \"1e999\" is beyond what the tables hold (3.4e38)"},
        // A negative tap ratio would turn the reactance negative.
        Bad{"CdfNegativeTap", cdf_with(12, cdf_branch({30, 40, 0.1, 0, -0.95, 1})),
            "line 12, branch card, columns 77-82 (turns ratio): \"-0.95\" is a negative tap ratio"},
        Bad{"MatpowerNegativeTap", matpower_with("0.02\t0\t0\t0\t0.95", "0.02\t0\t0\t0\t-0.95"),
            "line 23, mpc.branch column 9 (TAP): \"-0.95\" is a negative tap ratio"},
        Bad{"RawTooFewFields", raw_with(6, "3,'THREE',69.0"), "line 6: bus record has 3 fields, at least 4 needed"},
        Bad{"RawTextForANumber", raw_with(6, "3,'THREE',sixty-nine,1,2,1,1,1.0,0.0"),
            "line 6, bus record field 3 (BASKV): \"sixty-nine\" is not a number"},
        Bad{"RawBeyondAFloat", raw_with(10, "3,'1',1,2,1,3.5e38,5.0,0.0,0.0,0.0,0.0,1"),
            "line 10, load record field 6 (PL): \"3.5e38\" is beyond what the tables hold (3.4e38)"},
        Bad{"RawFractionalBusNumber", raw_with(16, "1.5,'1',60.0"), "line 16, generator record field 1 (I): \"1.5\" is not a whole number"},
        Bad{"RawBusTwice", raw_with(7, "2,'FOUR',13.8,1,2,1,1,1.0,0.0"), "line 7: bus 2 is listed twice (first on line 5)"},
        Bad{"RawBadBusType", raw_with(7, "4,'FOUR',13.8,5,2,1,1,1.0,0.0"), "line 7, bus record field 4 (IDE): 5 is not a bus type 1..4"},
        Bad{"RawLoadAtMissingBus", raw_with(11, "7,'1',1,2,1,30.0,5.0,0.0,0.0,0.0,0.0,1"),
            "line 11: load at bus 7, which is not in the bus data"},
        Bad{"RawBranchToMissingBus", raw_with(21, "1,9,'2',0.01,0.2,0.0,100,100,100,0,0,0,0,1"),
            "line 21: branch 1-9 ends at bus 9, which is not in the bus data"},
        Bad{"RawTransformerToMissingBus", raw_with(28, "2,3,8,'T3',2,2,1,0.0,0.0,2,'STAR',1,1,1.0"),
            "line 28: transformer 2-3-8 ends at bus 8, which is not in the bus data"},
        Bad{"RawQuotedNameLeftOpen", raw_with(5, "2,'TWO,138.0,1,1,1,1,1.0,0.0"), "line 5: a quoted name (column 3) is not closed"},
        Bad{"RawCutInsideASection", raw_cut("2,'1',500.0"), "the generator data (from line 16) does not end with a 0 record: the file is truncated"},
        Bad{"RawCutInsideATransformer", raw_cut("1.05,138.0,10.0"), "line 24: the transformer record is cut short after 2 lines of 4"},
        Bad{"RawZeroInsideATransformer", raw_with(31, "0 / END"), "line 28: the transformer record is cut short after 3 lines of 5"},
        Bad{"RawVersion28", raw_with(1, "0, 100.0, 28, 0, 1, 60.0"), "line 1, case identification record field 3 (REV): PSS/E RAW version 28; versions 29 to 35 are read"},
        Bad{"RawVersion36", raw_with(1, "0, 100.0, 36 / PSS(R)E-36"), "line 1, case identification record field 3 (REV): PSS/E RAW version 36"},
        Bad{"RawNoVersion", raw_with(1, "0, 100.0 / written without a version"), "line 1: the case identification record gives no version (REV)"},
        Bad{"RawDcLineBadMode", raw_with(37, "'DC 1',3,5.0,500.0,500.0"),
            "line 37, two-terminal DC line record field 2 (MDC): 3 is not a control mode 0..2"},
        Bad{"RawDcLineAtMissingBus", raw_with(38, "9,1,90.0,5.0"), "line 38: converter at bus 9, which is not in the bus data"},
        Bad{"RawDcLineBeyondAFloat", raw_with(37, "'DC 1',2,5.0,3e38,3e38"),
            "line 37, two-terminal DC line record field 4 (SETVL): 3e38 A at 3e38 kV is a transfer beyond what the "
            "tables hold (3.4e38 MW)"},
        Bad{"RawDcLineCutShort", raw_with(39, "0 / END OF TWO-TERMINAL DC DATA"),
            "line 37: the two-terminal DC line record is cut short after 2 lines of 3"},
        Bad{"RawNegativeRatio", raw_with(26, "-1.05,138.0,10.0,80,80,80"), "line 26, transformer record, line 3 field 1 (WINDV): \"-1.05\" gives a tap ratio that is not positive"},
        Bad{"RawZeroReactance", raw_with(22, "3,4,'Z',0.01,0.0,0.0,100,100,100,0,0,0,0,1"),
            "line 22: branch 3-4 has reactance 0; the DC load flow needs a non-zero reactance"},
        Bad{"MatpowerOneColumnRow", matpower_with("\t50\t1\t40\t0\t0\t0\t1\t1\t0\t11\t1\t1.1\t0.9;", "\t50;"),
            "line 10: mpc.bus row has 1 column, at least 13 needed"}),
    [](const auto& info) { return std::string(info.param.name); });

// --raw-version names the version of a RAW file that gives none; it is no version the reader does
// not know, and no option for another format.
TEST_F(Cli, RawVersionOptionForAFileThatGivesNone) {
  std::string t = raw_case(30);
  // Replaces the first line with one that has just the first two fields, so the file no longer
  // gives a version.
  t.replace(0, t.find('\n'), "0,   100.00");
  const std::string path = "'" + write("none.raw", t) + "'";
  Import_Run none = run(path);
  EXPECT_EQ(none.status, 1);
  // Compared in full: without the option, such a file is not recognised as RAW, and the message
  // lists what was looked for in each of the three formats.
  EXPECT_EQ(none.err, "gridday-import: " + dir + "/none.raw: neither an IEEE Common Data Format file (no \"BUS DATA "
                      "FOLLOWS\" card), a MATPOWER case (no \"mpc.bus = [\") nor a PSS/E RAW file (no case "
                      "identification record \"IC, SBASE, REV\")\n");
  Import_Run given = run("--raw-version 30 " + path);
  ASSERT_EQ(given.status, 0) << given.err;
  // The summary has to say that the version came from the user and not from the file.
  EXPECT_EQ(given.err.rfind("gridday-import: PSS/E RAW version 30 (as given; the file gives no REV): 5 buses, 6 branches", 0),
            0u)
      << given.err;
  // 28 and 36 are the nearest values outside the range. "3x" and "+30" make sure that the whole
  // text must be plain digits: a lenient number parser would take 3 from the first and 30 from the
  // second.
  for (const char* bad : {"28", "36", "3x", "thirty", "+30"}) {
    Import_Run usage = run(std::string("--raw-version='") + bad + "' " + path);
    EXPECT_EQ(usage.status, 2) << bad;
    // The whole of stderr is compared, because a usage error has two lines, the second pointing to
    // --help.
    EXPECT_EQ(usage.err, std::string("gridday-import: --raw-version takes a version from 29 to 35, not '") + bad +
                             "'\nTry 'gridday-import --help' for more information.\n");
  }
  Import_Run other = run("--raw-version 30 '" + write("small.m", small_matpower()) + "'");
  // Status 1 and not 2: the option is well formed, and the clash shows once the file's format is
  // known.
  EXPECT_EQ(other.status, 1);
  EXPECT_EQ(other.out, "");
  EXPECT_EQ(other.err, "gridday-import: " + dir + "/small.m: --raw-version is for PSS/E RAW files; this is a MATPOWER case\n");
}

TEST_F(Cli, MissingFileUsageAndBadProfile) {
  Import_Run missing = run("'" + dir + "/nothing.m'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  // The text after the path is the system's own message for a file that does not exist.
  EXPECT_EQ(missing.err, "gridday-import: " + dir + "/nothing.m: No such file or directory\n");

  // The first entry names the pair type, and the braced ones after it take theirs from it. None of
  // the files named here exist in the scratch folder, yet the status must be 2: the arguments are
  // judged before a file is opened.
  for (const auto& [args, says] : {std::pair<const char*, std::string>{"", "missing FILE"},
                                   {"--profile", "option '--profile' needs a value (DAY.csv)"},
                                   {"a b", "unexpected argument 'b'"},
                                   {"x --profile", "option '--profile' needs a value (DAY.csv)"},
                                   {"-x a.m", "invalid option '-x'"},
                                   {"--frob a.m", "unrecognized option '--frob'"}}) {
    Import_Run usage = run(args);
    EXPECT_EQ(usage.status, 2) << args;
    EXPECT_EQ(usage.out, "") << args;
    EXPECT_EQ(usage.err, "gridday-import: " + says + "\nTry 'gridday-import --help' for more information.\n")
        << args;
  }
  Import_Run help = run("--help");
  // Help that was asked for is a success: it goes to stdout, and stderr stays empty.
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind("Usage: gridday-import [OPTION]... FILE\n", 0), 0u) << help.out;

  // The profile stops after hour 0, so hour 1 is the first one missing. The case is good, and the
  // message must name the day file instead; nothing may reach stdout although the case could be
  // read.
  Import_Run profile = run("'" + write("small.m", small_matpower()) + "' --profile '" + write("day.csv", "0,1,1\n") + "'");
  EXPECT_EQ(profile.status, 1);
  EXPECT_EQ(profile.out, "");
  EXPECT_EQ(profile.err, "gridday-import: " + dir + "/day.csv: hour 1 is missing (24 rows, hours 0..23)\n");
}

}  // namespace
