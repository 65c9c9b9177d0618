// Versions named in comments and titles of PSS/E RAW files.
#include "import/raw_version.h"

#include <cctype>

namespace {

bool starts_with_at(const std::string& s, size_t at, const char* word) {
  for (size_t i = 0; word[i]; ++i)
    if (at + i >= s.size() || std::toupper(static_cast<unsigned char>(s[at + i])) != word[i]) return false;
  return true;
}

// Past what writers put between "PSS" and "E": "/", "(tm)", "(R)", the ® and ™ signs (UTF-8 or
// Latin-1 ®); at is left alone when nothing of the kind is there.
size_t past_mark(const std::string& s, size_t at) {
  for (const char* mark : {"/", "(TM)", "(R)", "\xC2\xAE", "\xE2\x84\xA2", "\xAE"})
    if (starts_with_at(s, at, mark)) return at + std::string(mark).size();
  return at;
}

bool digit(const std::string& s, size_t at) { return at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])); }

}  // namespace

int version_named_in(const std::string& text, std::string* said) {
  for (size_t start = 0; (start = text.find_first_of("pP", start)) != std::string::npos; ++start) {
    if (!starts_with_at(text, start, "PSS")) continue;
    if (start > 0 && std::isalnum(static_cast<unsigned char>(text[start - 1]))) continue;
    size_t at = past_mark(text, start + 3);
    if (!starts_with_at(text, at, "E")) continue;
    ++at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '-' || text[at] == '_')) ++at;
    for (const char* word : {"VERSION", "REV", "V"})
      if (starts_with_at(text, at, word)) {
        at += std::string(word).size();
        while (at < text.size() && (text[at] == ' ' || text[at] == '.' || text[at] == '-')) ++at;
        break;
      }
    if (!digit(text, at)) continue;
    int version = 0;
    size_t end = at;
    while (digit(text, end) && version < 1000) version = version * 10 + (text[end++] - '0');
    if (digit(text, end)) continue;  // far too long to be a version
    if (end + 1 < text.size() && text[end] == '.' && digit(text, end + 1)) {
      end += 2;
      while (digit(text, end)) ++end;
    }
    if (said) *said = text.substr(start, end - start);
    return version;
  }
  return 0;
}

std::string comment_after(const std::string& line) {
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (quote) {
      if (line[i] == quote) quote = 0;
    } else if (line[i] == '\'' || line[i] == '"') {
      quote = line[i];
    } else if (line[i] == '/') {
      return line.substr(i + 1);
    }
  }
  return "";
}
