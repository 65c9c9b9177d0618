// Lines and numbers of an input text.
#include "import/text_lines.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // CRLF is one line end; a CR alone (old Macintosh files) is one too.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  // Old DOS tools end the file with a Ctrl-Z.
  if (!lines.empty()) {
    std::string& last = lines.back();
    while (!last.empty() && last.back() == '\x1a') last.pop_back();
  }
  return lines;
}

std::string trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> csv_cells(const std::string& line) {
  std::vector<std::string> cells;
  for (size_t start = 0;;) {
    size_t comma = line.find(',', start);
    cells.push_back(trimmed(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return cells;
}

namespace {

enum class Number { ok, text, beyond };

Number read_number(const std::string& s, double* value) {
  std::string t = trimmed(s);
  if (t.empty()) return Number::text;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(t.c_str(), &end);
  if (end != t.c_str() + t.size()) return Number::text;
  if (std::isnan(v)) return Number::text;
  // Overflow (ERANGE with a huge result), an infinity or a value no float holds: the tables
  // store floats, so such a number would be stored as another.
  if (std::isinf(v) || std::fabs(v) > FLT_MAX) return Number::beyond;
  if (errno == ERANGE && v != 0) return Number::beyond;
  *value = v;  // an underflow reads as the tiny value or 0, as a float would hold it anyway
  return Number::ok;
}

}  // namespace

bool parse_number(const std::string& s, double* value) { return read_number(s, value) == Number::ok; }

std::string number_fault(const std::string& s) {
  double v;
  return read_number(s, &v) == Number::beyond ? "is beyond what the tables hold (3.4e38)" : "is not a number";
}

std::string printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
  return out;
}

namespace {

// Bytes of the valid UTF-8 character starting at s[i] (no overlong forms, no surrogates, at most
// U+10FFFF); 0 when none starts there.
size_t utf8_length(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  unsigned lo = 0x80, hi = 0xbf;  // allowed range of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xc2 && c <= 0xdf) n = 2;
  else if (c >= 0xe0 && c <= 0xef) {
    n = 3;
    if (c == 0xe0) lo = 0xa0;
    if (c == 0xed) hi = 0x9f;
  } else if (c >= 0xf0 && c <= 0xf4) {
    n = 4;
    if (c == 0xf0) lo = 0x90;
    if (c == 0xf4) hi = 0x8f;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    unsigned char d = static_cast<unsigned char>(s[i + k]);
    if (d < (k == 1 ? lo : 0x80) || d > (k == 1 ? hi : 0xbf)) return 0;
  }
  return n;
}

}  // namespace

std::string utf8_text(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    size_t n = utf8_length(s, i);
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7f)) ||
        (n == 2 && c == 0xc2 && static_cast<unsigned char>(s[i + 1]) < 0xa0)) {  // C1 controls
      out += '?';
      i += n ? n : 1;
      continue;
    }
    out.append(s, i, n);
    i += n;
  }
  return out;
}

std::string utf8_prefix(const std::string& s, size_t max_bytes) {
  size_t end = 0;
  while (end < s.size()) {
    size_t n = utf8_length(s, end);
    if (n == 0) n = 1;
    if (end + n > max_bytes) break;
    end += n;
  }
  return s.substr(0, end);
}
