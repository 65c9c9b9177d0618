// gridday-report's stdout and Ctrl+C: the CSV goes out in whole lines only, so that Ctrl+C (or a
// failed write) never leaves half a row, and Ctrl+C ends the report at once with status 130.
#pragma once

// Ctrl+C from now on: before the first CSV line is written, the program ends at once; while
// the CSV is written, after the last whole line.
void catch_interrupt();

// Appends formatted text to the CSV; whole lines go out as the buffer fills.
void csv(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same for the fields of large tables, without a format to read: an integer, a real as %.9g
// writes it, a comma, the end of a line.
void csv_field(long value);
void csv_field(float value);
void csv_comma();
void csv_end_line();

// Writes what is left. False when a write failed (errno says why).
bool csv_flush();
