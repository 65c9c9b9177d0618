// Bus numbers as the user knows them.
#include "model/bus_numbers.h"

#include <cctype>
#include <climits>

#include "model/loader.h"
#include "model/state.h"

namespace {

// The whole number a name starts with, followed by a blank or nothing; false for any other name.
bool leading_number(const char* name, int* n) {
  long v = 0;
  int digits = 0;
  for (; std::isdigit(static_cast<unsigned char>(name[digits])); ++digits) {
    v = v * 10 + (name[digits] - '0');
    if (v > INT_MAX) return false;
  }
  if (digits == 0 || (name[digits] != '\0' && name[digits] != ' ')) return false;
  *n = static_cast<int>(v);
  return true;
}

}  // namespace

int named_bus_number(int i) {
  if (i < 0 || i >= bus_rows()) return 0;
  int n;
  return leading_number(bus[i].name, &n) ? n : bus[i].number;
}

int shown_bus_number(int i) {
  if (i < 0 || i >= bus_rows()) return 0;
  return network_name.empty() ? bus[i].number : named_bus_number(i);
}

int bus_row_shown_as(int n) {
  for (int i = 0; i < bus_rows(); ++i)
    if (shown_bus_number(i) == n) return i;
  return -1;
}

std::string bus_number_text(int i) { return std::to_string(shown_bus_number(i)); }
