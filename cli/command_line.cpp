/*
 * Turns argv into the variables a program's option list points at, plus a list of operands. parse
 * walks the words once and hands each option word to read_long or read_letters, which look it up
 * and store through take. They share parse's index, so an option can consume the word after it.
 * Failures travel as a thrown Error that parse turns into usage_error's status. Help and version
 * are acted on only after the whole line is read, so a bad option beats --help.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <cstring>

#ifndef GRIDDAY_VERSION
#error "GRIDDAY_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace cli {

namespace {

bool help_wanted = false;
bool version_wanted = false;

// The program's options and the two every program has.
std::vector<Option> all_options(const Program& program) {
  // A copy, with the program's own options first: find_letter returns the first match, so a
  // program that uses 'h' itself keeps it.
  std::vector<Option> all = program.options;
  all.push_back(flag("help", 'h', &help_wanted, "print this help and exit"));
  all.push_back(flag("version", 0, &version_wanted, "print the version and exit"));
  return all;
}

struct Error {
  std::string message;
};

std::string quoted(const std::string& word) { return "'" + word + "'"; }

// The option a long name (exact, or the start of exactly one) stands for.
const Option& find_long(const std::vector<Option>& options, const std::string& name, const std::string& word) {
  // An exact name returns at once, so an option whose name starts a longer one stays reachable.
  // The empty name of "--=x" is kept out of the prefix test, since it would match every option.
  const Option* found = nullptr;
  int matches = 0;
  std::string candidates;
  for (const Option& o : options) {
    if (name == o.name) return o;
    if (!name.empty() && std::strncmp(o.name, name.c_str(), name.size()) == 0) {
      found = &o;
      candidates += std::string(matches++ ? ", " : "") + "--" + o.name;
    }
  }
  if (matches > 1) throw Error{"option " + quoted(word) + " is ambiguous (" + candidates + ")"};
  if (!found) throw Error{"unrecognized option " + quoted(word)};
  return *found;
}

const Option* find_letter(const std::vector<Option>& options, char letter) {
  for (const Option& o : options)
    if (o.letter && o.letter == letter) return &o;
  return nullptr;
}

// Each option fills whichever pointer it has; a repeated one overwrites, so the last value stays.
void take(const Option& o, const std::string& value) {
  if (o.on) *o.on = true;
  if (o.value) *o.value = value;
}

// Reads one word that starts with "--" (not "--" itself); i moves past a separate value.
void read_long(const std::vector<Option>& options, int argc, char** argv, int* i) {
  std::string word = argv[*i];
  size_t equals = word.find('=');
  // Only the first '=' splits: "--file=a=b" gives the name "file" and the value "a=b".
  std::string name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
  const Option& o = find_long(options, name, word.substr(0, equals));
  if (!o.value_name) {
    if (equals != std::string::npos) throw Error{"option '--" + std::string(o.name) + "' takes no value"};
    take(o, "");
  } else if (equals != std::string::npos) {
    take(o, word.substr(equals + 1));
  } else if (*i + 1 < argc) {
    // The next word is taken whatever it looks like, even "--" or another option.
    take(o, argv[++*i]);
  } else {
    throw Error{"option '--" + std::string(o.name) + "' needs a value (" + o.value_name + ")"};
  }
}

// Reads one word of letters ("-q", "-qh", "-pFILE"); i moves past a separate value.
void read_letters(const std::vector<Option>& options, int argc, char** argv, int* i) {
  const char* word = argv[*i];
  for (const char* p = word + 1; *p; ++p) {
    const Option* o = find_letter(options, *p);
    if (!o) throw Error{"invalid option " + quoted(std::string("-") + *p) + (p > word + 1 ? " in " + quoted(word) : "")};
    if (!o->value_name) {
      take(*o, "");
    } else if (p[1]) {
      // The rest of the word is the value, so reading letters must stop: "-qpFILE" sets q, then
      // gives p "FILE".
      take(*o, p + 1);
      return;
    } else if (*i + 1 < argc) {
      take(*o, argv[++*i]);
      return;
    } else {
      throw Error{"option " + quoted(std::string("-") + *p) + " needs a value (" + o->value_name + ")"};
    }
  }
}

}  // namespace

Option quiet_flag(bool* to) {
  return flag("quiet", 'q', to, "leave out the progress lines (warnings and errors are still printed)");
}

std::string help_text(const Program& program) {
  std::string text = std::string("Usage: ") + program.name + " [OPTION]..." +
                     (*program.operands ? std::string(" ") + program.operands : "") + "\n" + program.about + "\n\nOptions:\n";
  for (const Option& o : all_options(program)) {
    std::string left = o.letter ? std::string("  -") + o.letter + ", " : "      ";
    left += std::string("--") + o.name + (o.value_name ? std::string("=") + o.value_name : "");
    // Help lines start at column 26, or two spaces after a longer left part: 12 characters are
    // padded to 26, 25 to 27.
    left.resize(std::max<size_t>(left.size() + 2, 26), ' ');
    text += left + o.help + "\n";
  }
  if (program.more) text += std::string("\n") + program.more + "\n";
  return text;
}

int usage_error(const Program& program, const std::string& message, FILE* err) {
  std::fprintf(err, "%s: %s\nTry '%s --help' for more information.\n", program.name, message.c_str(), program.name);
  return 2;
}

std::optional<int> parse(const Program& program, int argc, char** argv, std::vector<std::string>* operands,
                         FILE* out, FILE* err) {
  // Cleared so that an earlier parse leaves no request behind.
  help_wanted = version_wanted = false;
  std::vector<Option> options = all_options(program);
  operands->clear();
  try {
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
      const char* word = argv[i];
      if (options_ended || word[0] != '-' || word[1] == '\0')
        operands->push_back(word);
      else if (std::strcmp(word, "--") == 0)
        options_ended = true;
      else if (word[1] == '-')
        read_long(options, argc, argv, &i);
      else
        read_letters(options, argc, argv, &i);
    }
  } catch (const Error& e) {
    return usage_error(program, e.message, err);
  }
  if (help_wanted) {
    std::fputs(help_text(program).c_str(), out);
    return 0;
  }
  if (version_wanted) {
    bool suite = std::strcmp(program.name, "gridday") != 0;  // "gridday-report (gridday) 1.0.0"
    std::fprintf(out, "%s%s %s\n", program.name, suite ? " (gridday)" : "", GRIDDAY_VERSION);
    return 0;
  }
  // Counted after help and version, which therefore work without the required operands. With a
  // maximum of 1, operands "a b" report "b", the first one too many.
  int count = static_cast<int>(operands->size());
  if (count > program.max_operands)
    return usage_error(program, "unexpected argument " + quoted((*operands)[program.max_operands]), err);
  if (count < program.min_operands)
    return usage_error(program, std::string("missing ") + program.operands, err);
  return std::nullopt;
}

}  // namespace cli
