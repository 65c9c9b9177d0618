// The real gridday program under test: started against the test database, found on the X server,
// driven with xdotool, and stopped.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>
#include <vector>

// Loads the sample network into the test database (GRIDDAY_TEST_DB_STATE); false on failure.
bool load_sample_network();

// The viewer account's settings from STATE/viewer.cnf, as GRIDDAY_DB_* environment entries.
std::vector<std::string> viewer_environment();

class App {
 public:
  ~App();
  // Starts gridday with the viewer's settings plus `extra` entries ("NAME=value").
  void start(const std::vector<std::string>& extra = {});
  // Waits for the program to end (`seconds`, at least GUI_WAIT_SECONDS); true and its wait status
  // when it did. The other waits below are as generous.
  bool wait_exit(double seconds, int* status);
  void stop();  // ends it (SIGTERM, then SIGKILL) if still running
  pid_t pid() const { return pid_; }
  std::string output() const;  // everything written to standard output so far
  // Waits up to `seconds` for `text` to appear on standard output.
  bool wait_output(const std::string& text, double seconds);
  std::string errors() const;  // standard error

 private:
  pid_t pid_ = -1;
  std::string out_path_, err_path_;
};

struct Rect {
  int x, y, w, h;
  bool operator==(const Rect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// An X connection for looking at the program's windows.
class Desktop {
 public:
  Desktop();
  ~Desktop();
  Display* display() const { return dpy_; }
  // The top-level window of process `pid` titled `title`, waiting up to `seconds`; 0 if none.
  Window find_window(pid_t pid, const std::string& title, double seconds);
  Rect rect(Window w);  // position within its parent, and size
  std::string title(Window w);
  std::vector<Window> children(Window w);
  bool viewable(Window w);

 private:
  Display* dpy_ = nullptr;
};

// Runs an xdotool command line ("mousemove --sync 10 10"); true when it succeeded.
bool xdotool(const std::string& args);

std::string read_file(const std::string& path);
