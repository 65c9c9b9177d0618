// Command lines read as GNU tools read them, for the viewer, the report and the importer.
//
// A program lists its options once (name, letter, value, help line); --help, -h and --version come
// with every program. Read as getopt_long reads them:
//   --name VALUE, --name=VALUE, -x VALUE, -xVALUE; switches bundle (-qh); a long name may be
//   shortened while it stays unambiguous (--prof); "--" ends the options, "-" is an operand (standard
//   input); options and operands may come in any order.
// A usage error names the word not understood and exits with status 2; --help prints on stdout
// and exits with status 0.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Option {
  const char* name;        // long name, without "--"
  char letter;             // short name, 0 for none
  const char* value_name;  // "FILE" for an option that takes a value; nullptr for a switch
  const char* help;        // its line in --help
  bool* on;                // a switch: set true when given
  std::string* value;      // an option with a value: the last one given
};

// An option with a value, and a switch.
inline Option value(const char* name, char letter, const char* value_name, std::string* to, const char* help) {
  return {name, letter, value_name, help, nullptr, to};
}
inline Option flag(const char* name, char letter, bool* to, const char* help) {
  return {name, letter, nullptr, help, to, nullptr};
}

// The -q switch every program that loads a network takes.
Option quiet_flag(bool* to);

struct Program {
  const char* name;      // "gridday-report", the name in every message
  const char* operands;  // the operands in the usage line: "FILE", "[TABLE]", "" for none
  const char* about;     // what the program does, after the usage line
  const char* more;      // after the options: the operands and settings explained (nullptr: nothing)
  int min_operands;
  int max_operands;
  std::vector<Option> options;
};

// Reads argv[1..] into the options' variables and *operands. Returns nothing when the program
// should go on; otherwise the status to exit with: 0 once --help (on out) or --version (on out)
// is printed, 2 once a usage error is told on err.
std::optional<int> parse(const Program& program, int argc, char** argv, std::vector<std::string>* operands,
                         FILE* out = stdout, FILE* err = stderr);

// A usage error the program finds itself (an operand it does not know): "NAME: message" and the
// pointer to --help on err. Returns 2, the status to exit with.
int usage_error(const Program& program, const std::string& message, FILE* err = stderr);

// The --help text.
std::string help_text(const Program& program);

}  // namespace cli
