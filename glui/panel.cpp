// A GLUI panel window's surface: its frame, the callbacks it runs, and where its keys go.
#include <GL/freeglut.h>

#include <algorithm>

#include <imgui.h>
#include <imgui_internal.h>

#include "glui/internal.h"

namespace gluimpl {

PanelSurface* panel_of(const GLUI* g) { return g ? g->surface : nullptr; }

void run_callback(GLUI* g, GLUI_Control* c, double input_ms) {
  if (!c->callback) return;
  // The callback works on the panel's main graphics window, as if that window had the event.
  int target = g->main_gfx_window ? g->main_gfx_window : g->parent_window;
  if (target) glutSetWindow(target);
  GLUI_Master.input_ms = input_ms;
  c->callback(c->id);
  GLUI_Master.input_ms = 0;
}

void changed(GLUI_Control* c) {
  if (c) changed(c->glui);
}

void changed(GLUI* g) {
  PanelSurface* ps = panel_of(g);
  if (!ps) return;
  // A change of height (a control added, set_h) moves the window along its edge at once.
  int need = layout(g, ps->font, g->width);
  if (need != g->height) place_panels(g->parent_window, -1, -1);
  ps->post_redisplay();
  if (ps->popup && ps->popup->is_open()) ps->popup->post_redisplay();
}

void PanelSurface::on_destroyed() {
  // The list window is a sibling of this one: GLUT destroys it too, when its parent goes.
  delete popup;
  popup = nullptr;
  release();
  GLUI* g = gui;
  auto& guis = GLUI_Master.guis;
  guis.erase(std::remove(guis.begin(), guis.end(), g), guis.end());
  for (GLUI_Control* c : g->controls) delete c;
  delete g;
  delete this;
}

void PanelSurface::defer_callback(GLUI_Control* c) {
  GLUI* g = gui;
  const double input = applied_ms;
  deferred.push_back([g, c, input] { run_callback(g, c, input); });
}

void PanelSurface::forward_key(const InputEvent& e) {
  const WindowCallbacks& cb = callbacks_of(gui->parent_window);
  // Keys typed over the panel come in the panel's pixels; the application expects its window's.
  int x = e.forwarded ? e.x : e.x + gui->x, y = e.forwarded ? e.y : e.y + gui->y;
  int parent = gui->parent_window;
  if (e.special && cb.special) {
    auto f = cb.special;
    int k = e.key;
    deferred.push_back([f, k, x, y, parent] {
      glutSetWindow(parent);
      f(k, x, y);
    });
  } else if (!e.special && cb.keyboard) {
    auto f = cb.keyboard;
    unsigned char k = (unsigned char)e.key;
    deferred.push_back([f, k, x, y, parent] {
      glutSetWindow(parent);
      f(k, x, y);
    });
  }
}

bool PanelSurface::accept_key(const InputEvent& e) {
  // A control with the keyboard takes every key; otherwise key presses are the application's.
  if (!e.down || focused) return true;
  forward_key(e);
  return false;
}

void PanelSurface::on_entry(bool entered) {
  pointer_inside = entered;
  if (!entered && popup && popup->is_open()) popup->close_unless_entered_soon();
}

void PanelSurface::on_reshape(int, int) {}

void PanelSurface::build() {
  ImGuiIO& io = ImGui::GetIO();
  if (drop_focus) {
    // A click outside the panel: the field being typed in lets go of the keyboard (its text
    // still counts, as when the user presses Enter).
    if (ImGui::GetActiveID()) ImGui::ClearActiveID();
    drop_focus = false;
  }
  focused = nullptr;
  toggle_popup = nullptr;
  layout(gui, font, (int)io.DisplaySize.x);

  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("##panel", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse);
  draw_root(*this, &gui->root, font);
  ImGui::End();

  // A press anywhere in the panel closes an open list; on its own list box it toggles it.
  bool pressed = ImGui::IsMouseClicked(0) || ImGui::IsMouseClicked(1) || ImGui::IsMouseClicked(2);
  GLUI_Listbox* target = toggle_popup;
  if (target || (pressed && popup && popup->is_open())) {
    deferred.push_back([this, target] {
      bool same = popup && popup->is_open() && popup->list == target;
      if (popup && popup->is_open()) popup->close();
      if (target && !same) {
        if (!popup) popup = new ListPopup(this);
        popup->open(target);
      }
    });
  }
}

void PanelSurface::after_frame() {}

}  // namespace gluimpl
