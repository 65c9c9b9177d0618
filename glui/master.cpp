// GLUI_Master: creates panel windows, places them along their parent's edges, and stands
// between GLUT and the application's callbacks so that the panels see events too.
#include <GL/freeglut.h>

#include <map>
#include <utility>

#include "glui/glui.h"
#include "glui/internal.h"

GLUI_Master_Object GLUI_Master;

namespace gluimpl {

namespace {

std::map<int, std::pair<int, int>>& sizes() {  // parent window -> its size, as last reshaped
  // Never destroyed: GLUT destroys the windows at exit, after function-local statics are gone,
  // and the layer's destroy handlers still read this.
  static auto* s = new std::map<int, std::pair<int, int>>;
  return *s;
}

std::map<int, WindowCallbacks>& callback_table() {
  static auto* table = new std::map<int, WindowCallbacks>;  // never destroyed, as sizes()
  return *table;
}

// GLUT is destroying a window of the application (it is current): its records go with it.
void parent_destroyed() {
  int win = glutGetWindow();
  // The application's own callback first: its panels are already gone (GLUT destroys the
  // sub-windows before their parent).
  if (auto f = callbacks_of(win).close) f();
  sizes().erase(win);
  callback_table().erase(win);
}

void parent_reshape(int w, int h) {
  int win = glutGetWindow();
  sizes()[win] = {w, h};
  place_panels(win, w, h);
  if (auto f = callbacks_of(win).reshape)
    f(w, h);
  else
    glViewport(0, 0, w, h);  // what GLUT does for a window without a reshape callback
}

// A press in the parent window is a click outside its panels: they let go of the keyboard and
// close an open list.
void parent_mouse(int button, int state, int x, int y) {
  int win = glutGetWindow();
  if (state == GLUT_DOWN) {
    for (GLUI* g : GLUI_Master.guis) {
      if (g->parent_window != win) continue;
      PanelSurface* ps = panel_of(g);
      if (ps->focused) {
        ps->drop_focus = true;
        ps->post_redisplay();
      }
      if (ps->popup && ps->popup->is_open()) ps->popup->close();
    }
  }
  if (auto f = callbacks_of(win).mouse) f(button, state, x, y);
}

// A key typed over the parent window goes to a panel control that has the keyboard.
bool key_to_panel(int win, int key, bool special, int x, int y) {
  for (GLUI* g : GLUI_Master.guis) {
    if (g->parent_window != win || !g->visible) continue;
    PanelSurface* ps = panel_of(g);
    if (!ps->has_focus_or_pending()) continue;
    InputEvent e = key_event(key, special, true, x, y);
    e.forwarded = true;
    ps->push(e);
    e.down = false;  // the parent window gets no key releases through the application's table
    ps->push(e);
    return true;
  }
  return false;
}

void parent_keyboard(unsigned char key, int x, int y) {
  int win = glutGetWindow();
  if (key_to_panel(win, key, false, x, y)) return;
  if (auto f = callbacks_of(win).keyboard) f(key, x, y);
}

void parent_special(int key, int x, int y) {
  int win = glutGetWindow();
  if (key_to_panel(win, key, true, x, y)) return;
  if (auto f = callbacks_of(win).special) f(key, x, y);
}

}  // namespace

WindowCallbacks& callbacks_of(int glut_window) { return callback_table()[glut_window]; }

void forget_when_destroyed() { glutCloseFunc(parent_destroyed); }

int parent_size(int parent, int* w, int* h) {
  auto it = sizes().find(parent);
  if (it == sizes().end()) {
    WindowSwitch on(parent);
    sizes()[parent] = {glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)};
    it = sizes().find(parent);
  }
  *w = it->second.first;
  *h = it->second.second;
  return 0;
}

void hook_parent_reshape(int glut_window) {
  WindowSwitch on(glut_window);
  glutReshapeFunc(parent_reshape);
  forget_when_destroyed();
}

void place_panels(int parent, int w, int h) {
  if (w < 0 || h < 0) parent_size(parent, &w, &h);
  int top = 0, bottom = h;
  for (GLUI* g : GLUI_Master.guis) {
    if (g->parent_window != parent) continue;
    PanelSurface* ps = panel_of(g);
    int need = layout(g, ps->font, w);
    int y = g->side == GLUI_SUBWINDOW_BOTTOM ? bottom - need : top;
    if (g->side == GLUI_SUBWINDOW_BOTTOM)
      bottom -= need;
    else
      top += need;
    if (ps->popup && ps->popup->is_open() && (g->y != y || g->width != w)) ps->popup->close();
    if (g->x != 0 || g->y != y || g->width != w || g->height != need) {
      WindowSwitch on(g->window);
      glutPositionWindow(0, y);
      glutReshapeWindow(w > 0 ? w : 1, need > 0 ? need : 1);
      g->x = 0;
      g->y = y;
      g->width = w;
      g->height = need;
    }
    ps->post_redisplay();
  }
}

}  // namespace gluimpl

using namespace gluimpl;

GLUI* GLUI_Master_Object::create_glui_subwindow(int parent_window, int side) {
  GLUI* g = new GLUI();
  g->parent_window = parent_window;
  g->side = side == GLUI_SUBWINDOW_BOTTOM ? GLUI_SUBWINDOW_BOTTOM : GLUI_SUBWINDOW_TOP;
  auto* ps = new PanelSurface(g);
  g->surface = ps;
  int pw = 0, ph = 0;
  {
    WindowSwitch on(parent_window);
    pw = glutGet(GLUT_WINDOW_WIDTH);
    ph = glutGet(GLUT_WINDOW_HEIGHT);
  }
  sizes()[parent_window] = {pw, ph};
  ps->create(parent_window, 0, g->side == GLUI_SUBWINDOW_BOTTOM ? ph - 1 : 0, pw, 1);
  g->window = ps->window;
  g->context = ps->context;
  g->width = pw;
  g->height = 1;
  g->y = g->side == GLUI_SUBWINDOW_BOTTOM ? ph - 1 : 0;
  guis.push_back(g);
  hook_parent_reshape(parent_window);
  place_panels(parent_window, pw, ph);
  return g;
}

void GLUI_Master_Object::set_glutIdleFunc(void (*f)()) { glutIdleFunc(f); }

void GLUI_Master_Object::set_glutReshapeFunc(void (*f)(int, int)) {
  int win = glutGetWindow();
  callbacks_of(win).reshape = f;
  glutReshapeFunc(parent_reshape);
  forget_when_destroyed();
}

void GLUI_Master_Object::set_glutKeyboardFunc(void (*f)(unsigned char, int, int)) {
  callbacks_of(glutGetWindow()).keyboard = f;
  glutKeyboardFunc(parent_keyboard);
  forget_when_destroyed();
}

void GLUI_Master_Object::set_glutSpecialFunc(void (*f)(int, int, int)) {
  callbacks_of(glutGetWindow()).special = f;
  glutSpecialFunc(parent_special);
  forget_when_destroyed();
}

void GLUI_Master_Object::set_glutMouseFunc(void (*f)(int, int, int, int)) {
  callbacks_of(glutGetWindow()).mouse = f;
  glutMouseFunc(parent_mouse);
  forget_when_destroyed();
}

void GLUI_Master_Object::set_glutCloseFunc(void (*f)()) {
  callbacks_of(glutGetWindow()).close = f;
  forget_when_destroyed();
}

void GLUI_Master_Object::auto_set_viewport() {
  int win = glutGetWindow();
  if (!win) return;
  int w = glutGet(GLUT_WINDOW_WIDTH), h = glutGet(GLUT_WINDOW_HEIGHT);
  int top = 0, bottom = 0;
  for (GLUI* g : guis) {
    if (g->parent_window != win || !g->visible) continue;
    if (g->side == GLUI_SUBWINDOW_BOTTOM)
      bottom += g->height;
    else
      top += g->height;
  }
  int vh = h - top - bottom;
  glViewport(0, bottom, w, vh > 0 ? vh : 0);
}

std::vector<int> GLUI_Master_Object::visible_panel_windows(int parent_window) const {
  std::vector<int> windows;
  for (const GLUI* g : guis)
    if (g->parent_window == parent_window && g->visible) windows.push_back(g->window);
  return windows;
}

int GLUI_Master_Object::panels_height(int parent_window) const {
  int h = 0;
  for (const GLUI* g : guis)
    if (g->parent_window == parent_window && g->visible) h += g->height;
  return h;
}

void GLUI_Master_Object::sync_live_all() {
  for (GLUI* g : guis) g->sync_live();
}
