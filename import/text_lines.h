// The input text as numbered lines, and number parsing that says what was wrong.
#pragma once

#include <string>
#include <vector>

// Lines without their end (LF or CRLF); a trailing end-of-file byte (0x1A) is dropped.
std::vector<std::string> split_lines(const std::string& text);

// Whitespace-trimmed copy.
std::string trimmed(const std::string& s);

// The whole of s (trimmed) as a finite number; false when it is empty, partly text or not finite.
bool parse_number(const std::string& s, double* value);

// Printable ASCII only, every other byte as '?', so a text from the file can be shown or stored.
std::string printable(const std::string& s);
