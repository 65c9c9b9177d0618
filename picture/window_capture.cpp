// Saving a window as the user sees it, from the pictures its GL windows present.
#include "picture/window_capture.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "picture/picture.h"
#include "picture/png_file.h"
#include "runtime/latency_log.h"

namespace {

struct Pending_Part {
  Capture_Part where;
  bool read = false;
  Picture picture;
};

struct Pending_Capture {
  std::string stem;
  std::string stamp;  // taken when asked, so the name says when the user pressed the key
  std::vector<Pending_Part> parts;
};

// Requests in the order asked; a key pressed twice in a row gives two files.
std::vector<Pending_Capture> pending;

std::string current_folder() {
  char buf[4096];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

bool complete(const Pending_Capture& c) {
  for (const Pending_Part& p : c.parts)
    if (!p.read) return false;
  return true;
}

void save(const Pending_Capture& c) {
  Picture whole = c.parts.front().picture;
  for (size_t i = 1; i < c.parts.size(); ++i)
    paste(whole, c.parts[i].picture, c.parts[i].where.x, c.parts[i].where.y);
  std::string error;
  std::string path = save_png_new(whole, current_folder(), c.stem, c.stamp, &error);
  if (path.empty())
    std::fprintf(stderr, "picture not saved: %s\n", error.c_str());
  else
    std::printf("picture saved: %s\n", path.c_str());
  std::fflush(stdout);
}

}  // namespace

void request_capture(const std::string& stem, const std::vector<Capture_Part>& parts) {
  if (parts.empty()) return;
  Pending_Capture c;
  c.stem = stem;
  c.stamp = time_stamp_now();
  for (const Capture_Part& where : parts) {
    c.parts.push_back(Pending_Part{where, false, Picture{}});
    glutPostWindowRedisplay(where.window);
  }
  pending.push_back(c);
}

void capture_current_window(const std::string& stem) {
  const int win = glutGetWindow();
  if (win > 0) request_capture(stem, {Capture_Part{win, 0, 0}});
}

void present_window() {
  if (!pending.empty()) {
    const int win = glutGetWindow();
    Picture shown;  // read once, whatever number of requests waits for this window
    bool have = false;
    for (Pending_Capture& c : pending)
      for (Pending_Part& p : c.parts) {
        if (p.read || p.where.window != win) continue;
        if (!have) shown = read_back_buffer();
        have = true;
        p.picture = shown;
        p.read = true;
      }
    // Each is saved when whole; one whose window went away before drawing holds up no other.
    for (size_t i = 0; i < pending.size();) {
      if (!complete(pending[i])) {
        ++i;
        continue;
      }
      save(pending[i]);
      pending.erase(pending.begin() + static_cast<long>(i));
    }
  }
  glutSwapBuffers();
  latency_frame_presented();
}
