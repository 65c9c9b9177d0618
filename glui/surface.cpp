// A GLUT sub-window drawn by its own ImGui context: window creation, GLUT callbacks, the input
// queue replayed one press/release/key per frame, and the frame itself.
#include <GL/freeglut.h>

#include <chrono>
#include <map>

#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "glui/internal.h"
#include "picture/window_capture.h"
#include "runtime/latency_log.h"

namespace gluimpl {

double now_ms() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

InputEvent key_event(int key, bool special, bool down, int x, int y) {
  InputEvent e;
  e.arrival_ms = now_ms();
  e.kind = InputEvent::Key;
  e.key = key;
  e.special = special;
  e.down = down;
  e.x = x;
  e.y = y;
  e.modifiers = glutGetModifiers();
  return e;
}

namespace {

constexpr int kSettleFrames = 3;  // frames drawn after an event: hover and release states settle
constexpr int kWheelUp = 3, kWheelDown = 4;  // GLUT's buttons for the mouse wheel

std::map<int, Surface*>& registry() {
  // Never destroyed: GLUT destroys the windows at exit, after function-local statics are gone,
  // and the layer's destroy handlers still read this.
  static auto* r = new std::map<int, Surface*>;
  return *r;
}

Surface* current() { return surface_of_window(glutGetWindow()); }

void on_display() {
  if (Surface* s = current()) s->frame();
}

void window_reshape(int w, int h) {
  glViewport(0, 0, w, h);
  if (Surface* s = current()) {
    s->on_reshape(w, h);
    s->post_redisplay();
  }
}

void on_mouse(int button, int state, int x, int y) {
  Surface* s = current();
  if (!s) return;
  InputEvent e;
  e.kind = InputEvent::Button;
  e.arrival_ms = now_ms();
  e.button = button;
  e.down = state == GLUT_DOWN;
  e.x = x;
  e.y = y;
  e.modifiers = glutGetModifiers();
  s->push(e);
}

void on_motion(int x, int y) {
  if (Surface* s = current()) {
    InputEvent e;
    e.kind = InputEvent::Motion;
    e.x = x;
    e.y = y;
    s->push(e);
  }
}

void push_key(int key, bool special, bool down, int x, int y) {
  if (Surface* s = current()) s->push(key_event(key, special, down, x, y));
}

void on_key(unsigned char c, int x, int y) { push_key(c, false, true, x, y); }
void on_key_up(unsigned char c, int x, int y) { push_key(c, false, false, x, y); }
void on_special(int k, int x, int y) { push_key(k, true, true, x, y); }
void on_special_up(int k, int x, int y) { push_key(k, true, false, x, y); }

// GLUT calls this for every window it destroys (children first), with that window current.
void window_destroyed() {
  if (Surface* s = current()) s->on_destroyed();
}

void window_entry(int state) {
  Surface* s = current();
  if (!s) return;
  if (state == GLUT_LEFT) {
    InputEvent e;
    e.kind = InputEvent::Leave;
    s->push(e);
  }
  s->on_entry(state == GLUT_ENTERED);
}

// ImGui's key index for a GLUT key, as ImGui_ImplGLUT_Init maps them.
int imgui_key_index(const InputEvent& e) {
  if (e.special) return 256 + e.key;
  int k = e.key;
  if (k >= 1 && k <= 26 && (e.modifiers & GLUT_ACTIVE_CTRL)) k = 'A' + k - 1;
  if (k >= 'a' && k <= 'z') k = k - 'a' + 'A';
  return k & 0xff;
}

}  // namespace

Surface* surface_of_window(int glut_window) {
  auto it = registry().find(glut_window);
  return it == registry().end() ? nullptr : it->second;
}

Surface::~Surface() {
  if (window) registry().erase(window);
}

void Surface::create(int parent, int x, int y, int w, int h) {
  WindowSwitch keep(glutGetWindow());
  window = glutCreateSubWindow(parent, x, y, w > 0 ? w : 1, h > 0 ? h : 1);
  registry()[window] = this;
  latency_panel_window(window, true);
  glutDisplayFunc(on_display);
  glutReshapeFunc(window_reshape);
  glutMouseFunc(on_mouse);
  glutMotionFunc(on_motion);
  glutPassiveMotionFunc(on_motion);
  glutKeyboardFunc(on_key);
  glutKeyboardUpFunc(on_key_up);
  glutSpecialFunc(on_special);
  glutSpecialUpFunc(on_special_up);
  glutEntryFunc(window_entry);
  glutCloseFunc(window_destroyed);

  // Every GLUT window has its own GL context: its own ImGui context and font texture too.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  font = io.Fonts->AddFontDefault();
  io.Fonts->Build();  // text is measured before the first frame
  apply_style(ImGui::GetStyle());
  ImGui_ImplGLUT_Init();
  ImGui_ImplOpenGL2_Init();
  io.DisplaySize = ImVec2((float)w, (float)h);
  ImGui::SetCurrentContext(previous);
}

void Surface::release() {
  if (context) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplGLUT_Shutdown();
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous == context ? nullptr : previous);
    context = nullptr;
    font = nullptr;
  }
  if (window) {
    registry().erase(window);
    latency_panel_window(window, false);
  }
  window = 0;
  queue.clear();
  deferred.clear();
}

void Surface::post_redisplay() {
  if (window) glutPostWindowRedisplay(window);
}

void Surface::push(const InputEvent& e) {
  // Motions in a row collapse into the last one.
  if (e.kind == InputEvent::Motion && !queue.empty() && queue.back().kind == InputEvent::Motion)
    queue.back() = e;
  else
    queue.push_back(e);
  post_redisplay();
}

void Surface::apply(const InputEvent& e) {
  ImGuiIO& io = ImGui::GetIO();
  switch (e.kind) {
    case InputEvent::Motion:
      io.MousePos = ImVec2((float)e.x, (float)e.y);
      break;
    case InputEvent::Leave:
      // Leaving ends hovering, but never a press in progress (a drag may go outside).
      if (!io.MouseDown[0] && !io.MouseDown[1] && !io.MouseDown[2])
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
      break;
    case InputEvent::Button: {
      io.MousePos = ImVec2((float)e.x, (float)e.y);
      int b = e.button == GLUT_LEFT_BUTTON ? 0 : e.button == GLUT_RIGHT_BUTTON ? 1
              : e.button == GLUT_MIDDLE_BUTTON ? 2 : -1;
      if (b >= 0) io.MouseDown[b] = e.down;
      // GLUT reports a wheel notch as a press and a release of button 3 (up) or 4 (down).
      if (e.down && (e.button == kWheelUp || e.button == kWheelDown))
        io.MouseWheel += e.button == kWheelUp ? 1.0f : -1.0f;
      io.KeyShift = (e.modifiers & GLUT_ACTIVE_SHIFT) != 0;
      io.KeyCtrl = (e.modifiers & GLUT_ACTIVE_CTRL) != 0;
      io.KeyAlt = (e.modifiers & GLUT_ACTIVE_ALT) != 0;
      break;
    }
    case InputEvent::Key: {
      io.KeyShift = (e.modifiers & GLUT_ACTIVE_SHIFT) != 0;
      io.KeyCtrl = (e.modifiers & GLUT_ACTIVE_CTRL) != 0;
      io.KeyAlt = (e.modifiers & GLUT_ACTIVE_ALT) != 0;
      int k = imgui_key_index(e);
      if (k >= 0 && k < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[k] = e.down;
      if (e.down && !e.special && e.key >= 32 && e.key != 127 && !io.KeyCtrl)
        io.AddInputCharacter((unsigned)e.key);
      break;
    }
  }
}

void Surface::apply_events() {
  // A run of motions, or one press, release or key: never a release in the same frame as the
  // motion before it, or ImGui would miss the drag.
  if (queue.empty()) return;
  if (queue.front().kind == InputEvent::Motion || queue.front().kind == InputEvent::Leave) {
    while (!queue.empty() &&
           (queue.front().kind == InputEvent::Motion || queue.front().kind == InputEvent::Leave)) {
      apply(queue.front());
      queue.pop_front();
    }
    return;
  }
  InputEvent e = queue.front();
  queue.pop_front();
  if (e.kind == InputEvent::Key && !accept_key(e)) return;
  applied_ms = e.arrival_ms;
  apply(e);
}

void Surface::frame() {
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  bool had_events = !queue.empty();
  apply_events();

  int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
  io.DisplaySize = ImVec2((float)w, (float)h);
  ImGui_ImplOpenGL2_NewFrame();
  ImGui_ImplGLUT_NewFrame();  // calls ImGui::NewFrame itself
  keep_drawing = false;
  build();
  ImGui::Render();

  glViewport(0, 0, w, h);
  const ImVec4 bg = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  glClearColor(bg.x, bg.y, bg.z, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
  present_window();  // a picture of the window may be waiting for this panel
  ++frames_drawn;

  if (had_events)
    settle_frames = kSettleFrames;
  else if (settle_frames > 0)
    --settle_frames;
  if (!queue.empty() || settle_frames > 0 || keep_drawing) post_redisplay();

  // Callbacks may open windows, build panels or end the program: only now, outside the frame.
  std::vector<std::function<void()>> work;
  work.swap(deferred);
  for (auto& f : work) f();
  after_frame();
}

WindowSwitch::WindowSwitch(int w) : previous_(glutGetWindow()) {
  if (w && w != previous_) glutSetWindow(w);
}

WindowSwitch::~WindowSwitch() {
  if (previous_ && glutGetWindow() != previous_) glutSetWindow(previous_);
}

}  // namespace gluimpl
