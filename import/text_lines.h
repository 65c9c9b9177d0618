// The input text as numbered lines, and number parsing that says what was wrong.
#pragma once

#include <string>
#include <vector>

// Lines without their end (LF, CRLF or CR alone); a trailing end-of-file byte (0x1A) is dropped.
std::vector<std::string> split_lines(const std::string& text);

// Whitespace-trimmed copy.
std::string trimmed(const std::string& s);

// The comma-separated cells of one line of a CSV file, each trimmed (no quoting: our CSV files hold
// numbers).
std::vector<std::string> csv_cells(const std::string& line);

// The whole of s (trimmed) as a number the tables can hold (a float's range); false when it is
// empty, partly text, not finite or beyond a float.
bool parse_number(const std::string& s, double* value);

// Why parse_number refused s, to follow the quoted text: "is not a number" or "is beyond what the
// tables hold (3.4e38)".
std::string number_fault(const std::string& s);

// Printable ASCII only, every other byte as '?', so a text from the file can be shown or stored.
std::string printable(const std::string& s);

// Valid UTF-8 characters kept whole, control characters and bytes of no valid character as '?'.
std::string utf8_text(const std::string& s);

// The longest start of s (valid UTF-8) of at most max_bytes bytes that ends between characters.
std::string utf8_prefix(const std::string& s, size_t max_bytes);
