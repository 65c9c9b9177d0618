// The real gridday program under test: process, environment, X windows and input.
#include "app_session.h"

#include "db_client.h"  // the option-file reader

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// Empty when the variable is unset, which load_sample_network treats as a failure before running
// its script.
std::string state_dir() {
  const char* s = std::getenv("GRIDDAY_TEST_DB_STATE");
  return s ? s : "";
}

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

using Clock = std::chrono::steady_clock;
double since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A wait gives its event at least GUI_WAIT_SECONDS (60 s when unset): it ends as soon as the event
// comes, so only a failing test pays for it, and a loaded machine fails none.
double generous(double seconds) {
  const char* s = std::getenv("GUI_WAIT_SECONDS");
  // Unset, non-numeric or non-positive settings fall back to 60. A request for 20 s thus waits up
  // to 60 s, or 20 s with the variable at 5.
  double floor = s && std::atof(s) > 0 ? std::atof(s) : 60.0;
  return seconds > floor ? seconds : floor;
}

}  // namespace

// A file that cannot be opened reads as an empty string, so output() and errors() are empty before
// start and after stop.
std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool load_sample_network() {
  std::string cmd = std::string(GRIDDAY_SOURCE_DIR) + "/scripts/db.sh load '" + state_dir() +
                    "' '" + GRIDDAY_SOURCE_DIR + "/data/sample_network.sql' >/dev/null";
  return !state_dir().empty() && std::system(cmd.c_str()) == 0;
}

std::vector<std::string> viewer_environment() {
  std::string cnf = state_dir() + "/viewer.cnf";
  return {"GRIDDAY_DB_USER=" + option_value(cnf, "user"), "GRIDDAY_DB_PASSWORD=" + option_value(cnf, "password"),
          "GRIDDAY_DB_SOCKET=" + option_value(cnf, "socket")};
}

App::~App() { stop(); }

// Call stop before starting again: pid_ and both paths are overwritten here, and the earlier
// process and its files would be lost track of.
void App::start(const std::vector<std::string>& extra) {
  char out_tmpl[] = "/tmp/gridday-app-out-XXXXXX";
  char err_tmpl[] = "/tmp/gridday-app-err-XXXXXX";
  int out = mkstemp(out_tmpl), err = mkstemp(err_tmpl);
  if (out < 0 || err < 0) throw std::runtime_error("no temporary files");
  out_path_ = out_tmpl;
  err_path_ = err_tmpl;

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    // Inherited database settings are dropped, so the program sees just those of the test database
    // and of the test itself.
    if (entry.rfind("GRIDDAY_DB_", 0) != 0) env.push_back(entry);
  }
  // Later entries replace earlier ones of the same name (getenv would see the first).
  auto put = [&env](const std::string& entry) {
    // The name keeps its '=', so an entry for "A=" cannot replace one for "AB=".
    std::string name = entry.substr(0, entry.find('=') + 1);
    for (std::string& e : env)
      if (e.rfind(name, 0) == 0) {
        e = entry;
        return;
      }
    env.push_back(entry);
  };
  for (const std::string& e : viewer_environment()) put(e);
  // Put last so that a test can override the viewer's settings, as the unreachable-database test
  // does with the socket.
  for (const std::string& e : extra) put(e);
  std::vector<char*> envp;
  // These pointers reach into env's strings, so env must not change from here until execve.
  for (std::string& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);

  pid_ = fork();
  if (pid_ == 0) {
    dup2(out, 1);
    dup2(err, 2);
    char program[] = GRIDDAY_PROGRAM;
    char* argv[] = {program, nullptr};
    execve(program, argv, envp.data());
    // Reached only if execve fails. _exit skips the exit handlers and stdio buffers copied from
    // the test process; wait_exit then reports status 127.
    _exit(127);
  }
  close(out);
  close(err);
}

bool App::wait_exit(double seconds, int* status) {
  // Also keeps -1 away from waitpid, where it would mean any child.
  if (pid_ <= 0) return false;
  seconds = generous(seconds);
  auto t0 = Clock::now();
  do {
    pid_t r = waitpid(pid_, status, WNOHANG);
    if (r == pid_) {
      // The child is reaped and its pid may be reused, so forgetting it keeps stop from signalling
      // another process.
      pid_ = -1;
      return true;
    }
    sleep_ms(20);
  } while (since(t0) < seconds);
  return false;
}

// May be called repeatedly, as TearDown and the destructor both do: a finished process and cleared
// paths are skipped.
void App::stop() {
  if (pid_ > 0) {
    int status;
    kill(pid_, SIGTERM);
    if (!wait_exit(2, &status)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }
  if (!out_path_.empty()) unlink(out_path_.c_str());
  if (!err_path_.empty()) unlink(err_path_.c_str());
  out_path_.clear();
  err_path_.clear();
}

std::string App::output() const { return read_file(out_path_); }

bool App::wait_output(const std::string& text, double seconds) {
  seconds = generous(seconds);
  auto t0 = Clock::now();
  do {
    // Searches everything written since start, so text printed before this call also counts.
    if (output().find(text) != std::string::npos) return true;
    sleep_ms(20);
  } while (since(t0) < seconds);
  return false;
}
std::string App::errors() const { return read_file(err_path_); }

Desktop::Desktop() {
  // Right after a client went away the server now and then refuses a connection for a moment.
  for (int attempt = 0; attempt < 50 && !dpy_; attempt++) {
    // Up to 50 tries with 50 ms between them, about 2.5 s in all before giving up.
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) sleep_ms(50);
  }
  if (!dpy_) throw std::runtime_error("cannot open the X display");
}

Desktop::~Desktop() {
  if (dpy_) XCloseDisplay(dpy_);
}

static long window_pid(Display* dpy, Window w) {
  Atom pid_atom = XInternAtom(dpy, "_NET_WM_PID", True);
  if (pid_atom == None) return -1;
  Atom type;
  int format;
  unsigned long n, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(dpy, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after,
                         &data) == Success &&
      data && n == 1)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data) XFree(data);
  return pid;
}

Window Desktop::find_window(pid_t pid, const std::string& title, double seconds) {
  seconds = generous(seconds);
  auto t0 = Clock::now();
  do {
    for (Window w : children(DefaultRootWindow(dpy_))) {
      if (this->title(w) != title) continue;
      long owner = window_pid(dpy_, w);
      // A window that states no pid is accepted on its title alone; one that states another
      // process's pid is passed over.
      if (owner == -1 || owner == pid) return w;
    }
    sleep_ms(50);
  } while (since(t0) < seconds);
  return 0;
}

Rect Desktop::rect(Window w) {
  XWindowAttributes a;
  XGetWindowAttributes(dpy_, w, &a);
  // x and y are relative to the parent window, so they are desktop positions only for children of
  // the root.
  return {a.x, a.y, a.width, a.height};
}

bool Desktop::viewable(Window w) {
  XWindowAttributes a;
  XGetWindowAttributes(dpy_, w, &a);
  // IsViewable requires the ancestors to be mapped too; a mapped window inside a hidden one gives
  // false.
  return a.map_state == IsViewable;
}

std::string Desktop::title(Window w) {
  char* name = nullptr;
  std::string s;
  if (XFetchName(dpy_, w, &name) && name) s = name;
  if (name) XFree(name);
  return s;
}

std::vector<Window> Desktop::children(Window w) {
  Window root, parent, *kids = nullptr;
  unsigned int n = 0;
  std::vector<Window> out;
  XSync(dpy_, False);
  // The ids are copied out before Xlib's array is freed; a failed query gives an empty list.
  if (XQueryTree(dpy_, w, &root, &parent, &kids, &n)) out.assign(kids, kids + n);
  if (kids) XFree(kids);
  return out;
}

// The arguments go through the shell, so callers must quote special characters. One call can chain
// several xdotool commands, as the Quit test does.
bool xdotool(const std::string& args) { return std::system(("xdotool " + args).c_str()) == 0; }
