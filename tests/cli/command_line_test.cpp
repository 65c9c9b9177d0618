// Command lines read as GNU tools read them: every form of option and operand, and what a usage
// error, --help and --version print and return.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace {

// Feeds word lists to cli::parse and checks the settings, operands, printed text and status that
// come back. parse builds a fresh Outcome for each call, lets the options of test_program write
// into its settings, and catches both output streams in memory. The Accepted and Refused tables
// run through it with its default limits of 0 to 2 operands, while the operand test sets its own.
// Nothing is shared between calls, so the cases can run in any order.
struct Settings {
  bool quiet = false;
  bool print_all = false;
  // A start value that differs from "" lets the cases tell --profile= from no --profile at all.
  std::string profile = "unset";
};

// The options keep pointers into *s, so s must outlive the parse. --profile and --print-all share
// their first letters on purpose: the shortening cases need a prefix that fits both. The 0 leaves
// --print-all without a short letter.
cli::Program test_program(Settings* s, int min_operands = 0, int max_operands = 2) {
  return {"tool", "[FILE]...", "Does things.", "More words.", min_operands, max_operands,
          {cli::quiet_flag(&s->quiet), cli::value("profile", 'p', "DAY.csv", &s->profile, "the day"),
           cli::flag("print-all", 0, &s->print_all, "everything")}};
}

struct Outcome {
  int status = -1;  // -1: the program goes on
  Settings settings;
  std::vector<std::string> operands;
  std::string out, err;
};

// Parses args (split at spaces; "" for none) as argv[1..].
Outcome parse(const std::vector<std::string>& args, int min_operands = 0, int max_operands = 2) {
  Outcome o;
  // argv needs writable strings and args is const, so the words are copied. The pointers taken
  // below point into these copies, which must not change until the parse is done.
  std::vector<std::string> words = args;
  std::vector<char*> argv = {const_cast<char*>("tool")};
  for (std::string& w : words) argv.push_back(&w[0]);
  // argv ends with a null pointer that argc leaves out: for one argument the vector holds 3
  // entries and argc is 2.
  argv.push_back(nullptr);
  char *out_text = nullptr, *err_text = nullptr;
  size_t out_size = 0, err_size = 0;
  FILE* out = open_memstream(&out_text, &out_size);
  FILE* err = open_memstream(&err_text, &err_size);
  std::optional<int> status = cli::parse(test_program(&o.settings, min_operands, max_operands),
                                         static_cast<int>(argv.size()) - 1, argv.data(), &o.operands, out, err);
  // Closing flushes the streams and settles the text pointers and sizes, so the buffers are read
  // only after this. They belong to the caller and are freed below.
  std::fclose(out);
  std::fclose(err);
  o.out.assign(out_text, out_size);
  o.err.assign(err_text, err_size);
  std::free(out_text);
  std::free(err_text);
  // No status means the program goes on, and o.status keeps its -1.
  if (status) o.status = *status;
  return o;
}

struct Accepted {
  const char* name;
  std::vector<std::string> args;
  bool quiet;
  const char* profile;
  bool print_all;
  std::vector<std::string> operands;
};
// Without this, gtest would print a failing case as raw bytes.
void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }

class Accepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(Accepts, SetsTheOptionsAndKeepsTheOperands) {
  const Accepted& c = GetParam();
  Outcome o = parse(c.args);
  // On failure this shows the parser's own complaint, which tells more than the status.
  EXPECT_EQ(o.status, -1) << o.err;
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.settings.quiet, c.quiet);
  EXPECT_EQ(o.settings.profile, c.profile);
  EXPECT_EQ(o.settings.print_all, c.print_all);
  EXPECT_EQ(o.operands, c.operands);
}

// In "-qp day.csv" the switch q is followed by p, which takes the next word as its value.
// "--print" is long enough to mean only --print-all. A value is taken as it stands, so "--profile
// -q" sets the profile to "-q" and leaves quiet off. The case names become test names, which may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, Accepts,
    ::testing::Values(
        Accepted{"Nothing", {}, false, "unset", false, {}},
        Accepted{"LongValueWithEquals", {"--profile=day.csv", "a"}, false, "day.csv", false, {"a"}},
        Accepted{"LongValueSeparate", {"--profile", "day.csv", "a"}, false, "day.csv", false, {"a"}},
        Accepted{"EmptyValueWithEquals", {"--profile="}, false, "", false, {}},
        Accepted{"ValueThatLooksLikeAnOption", {"--profile", "-q"}, false, "-q", false, {}},
        Accepted{"ShortValueJoined", {"-pday.csv"}, false, "day.csv", false, {}},
        Accepted{"ShortValueSeparate", {"-p", "day.csv"}, false, "day.csv", false, {}},
        Accepted{"SwitchesBundled", {"-qp", "day.csv"}, true, "day.csv", false, {}},
        Accepted{"ShortenedLongName", {"--prof=x", "--qu", "--print"}, true, "x", true, {}},
        Accepted{"LastValueWins", {"--profile=a", "--profile=b"}, false, "b", false, {}},
        Accepted{"DashIsAnOperand", {"-", "-q"}, true, "unset", false, {"-"}},
        Accepted{"OptionsAfterOperands", {"a", "--quiet", "b"}, true, "unset", false, {"a", "b"}},
        Accepted{"DoubleDashEndsOptions", {"-q", "--", "-p", "--quiet"}, true, "unset", false, {"-p", "--quiet"}},
        Accepted{"SecondDoubleDashIsAnOperand", {"--", "--"}, false, "unset", false, {"--"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
  const char* name;
  std::vector<std::string> args;
  const char* says;  // the first line on stderr
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class Refuses : public ::testing::TestWithParam<Refused> {};

// The whole of stderr is compared, so a second complaint would fail the case too.
TEST_P(Refuses, NamesTheWordAndExitsWithStatus2) {
  Outcome o = parse(GetParam().args);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err, std::string("tool: ") + GetParam().says + "\nTry 'tool --help' for more information.\n");
}

// "--pr" fits both --profile and --print-all, so it is refused with both names listed. In
// TooManyOperands the third word is one above the default limit of 2. ErrorBeatsHelp shows that
// --help does not end the reading: a bad option after it still wins.
INSTANTIATE_TEST_SUITE_P(
    Errors, Refuses,
    ::testing::Values(
        Refused{"UnknownLong", {"a", "--frob"}, "unrecognized option '--frob'"},
        Refused{"UnknownLongWithValue", {"--frob=1"}, "unrecognized option '--frob'"},
        Refused{"UnknownShort", {"-x"}, "invalid option '-x'"},
        Refused{"UnknownInBundle", {"-qx"}, "invalid option '-x' in '-qx'"},
        Refused{"Ambiguous", {"--pr"}, "option '--pr' is ambiguous (--profile, --print-all)"},
        Refused{"LongValueMissing", {"--profile"}, "option '--profile' needs a value (DAY.csv)"},
        Refused{"ShortValueMissing", {"-q", "-p"}, "option '-p' needs a value (DAY.csv)"},
        Refused{"SwitchWithValue", {"--quiet=yes"}, "option '--quiet' takes no value"},
        Refused{"TooManyOperands", {"a", "b", "c"}, "unexpected argument 'c'"},
        Refused{"ErrorBeatsHelp", {"--help", "--frob"}, "unrecognized option '--frob'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Operands, TooFewNamesWhatIsMissing) {
  // No words against a minimum of one operand; the message repeats the operand text of the usage
  // line.
  Outcome o = parse({}, 1, 1);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.err, "tool: missing [FILE]...\nTry 'tool --help' for more information.\n");
}

TEST(Help, OnStdoutWithStatus0ListingEveryOption) {
  // The last row has three operands where two are allowed and still gets the help, so --help
  // outranks the operand count, though not an unknown option. "--he" and "-qh" show that help can
  // be shortened and bundled like the program's own options.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--he"}, {"-qh"}, {"a", "b", "c", "--help"}}) {
    Outcome o = parse(args);
    EXPECT_EQ(o.status, 0) << args[0];
    EXPECT_EQ(o.err, "") << args[0];
    // Compared as a whole, so the column widths count as well: --print-all is indented to line up
    // with the options that have a short letter.
    EXPECT_EQ(o.out,
              "Usage: tool [OPTION]... [FILE]...\n"
              "Does things.\n"
              "\n"
              "Options:\n"
              "  -q, --quiet             leave out the progress lines (warnings and errors are still printed)\n"
              "  -p, --profile=DAY.csv   the day\n"
              "      --print-all         everything\n"
              "  -h, --help              print this help and exit\n"
              "      --version           print the version and exit\n"
              "\n"
              "More words.\n")
        << args[0];
  }
}

TEST(Version, OnStdoutWithStatus0) {
  Outcome o = parse({"--version"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.out, std::string("tool (gridday) ") + GRIDDAY_VERSION + "\n");
}

}  // namespace
