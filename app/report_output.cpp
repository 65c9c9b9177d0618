// Whole-line CSV output on stdout and the Ctrl+C handler that goes with it.
#include "app/report_output.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

const size_t kChunk = 1 << 16;  // bytes gathered before whole lines are written

volatile sig_atomic_t writing = 0;      // the first CSV line is on its way out
volatile sig_atomic_t interrupted = 0;  // Ctrl+C came while writing
std::string buffer;
bool failed = false;

void on_interrupt(int) {
  if (!writing) _exit(130);
  interrupted = 1;
}

// Writes buffer[0, end), all of it (a signal may cut a write short); then Ctrl+C takes effect.
void write_out(size_t end) {
  writing = 1;
  size_t done = 0;
  while (done < end && !failed) {
    ssize_t n = write(STDOUT_FILENO, buffer.data() + done, end - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed = true;
      break;
    }
    done += static_cast<size_t>(n);
  }
  buffer.erase(0, end);
  if (interrupted) _exit(130);
}

}  // namespace

void catch_interrupt() {
  struct sigaction action = {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

void csv(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof line) {
    buffer.append(line, static_cast<size_t>(n));
  } else {
    std::string longer(static_cast<size_t>(n) + 1, '\0');
    va_start(args, format);
    std::vsnprintf(&longer[0], longer.size(), format, args);
    va_end(args);
    buffer.append(longer.data(), static_cast<size_t>(n));
  }
  if (buffer.size() >= kChunk) {
    const size_t end = buffer.rfind('\n');
    if (end != std::string::npos) write_out(end + 1);
  }
}

void csv_field(long value) {
  char text[24];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
  buffer.append(text, r.ptr);
}

// to_chars with precision 9 writes the digits %.9g writes, inf and nan included.
void csv_field(float value) {
  char text[32];
  const std::to_chars_result r = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9);
  buffer.append(text, r.ptr);
}

void csv_comma() { buffer.push_back(','); }

void csv_end_line() {
  buffer.push_back('\n');
  if (buffer.size() >= kChunk) write_out(buffer.size());
}

bool csv_flush() {
  if (!buffer.empty()) write_out(buffer.size());
  if (interrupted) _exit(130);
  return !failed;
}
