// A list box's items in a window of their own, placed over the parent window beside the list
// box: a panel's sub-window cannot draw outside itself, and a short strip would clip the list.
#include <GL/freeglut.h>

#include <set>

#include <imgui.h>

#include "glui/internal.h"

namespace gluimpl {

namespace {

constexpr int kLeaveGraceMs = 300;

std::set<ListPopup*>& waiting_for_entry() {
  // Never destroyed: GLUT destroys the windows at exit, after function-local statics are gone,
  // and the layer's destroy handlers still read this.
  static auto* s = new std::set<ListPopup*>;
  return *s;
}

void leave_timer(int) {
  for (ListPopup* p : waiting_for_entry())
    if (p->is_open() && !p->entered && !p->owner->pointer_inside) p->close();
  waiting_for_entry().clear();
}

}  // namespace

void ListPopup::open(GLUI_Listbox* lb) {
  GLUI* g = owner->gui;
  int rows = (int)lb->items.size();
  if (rows == 0) return;
  Rect box = listbox_box(owner->font, lb);
  int w = box.w, h = rows * kRowH + 2;
  int pw = 0, ph = 0;
  parent_size(g->parent_window, &pw, &ph);

  // Beside the list box, away from the parent's edge the panel sits on; flipped when short.
  int x = g->x + box.x;
  int above = g->y + box.y - h, below = g->y + box.y + box.h;
  int y = g->side == GLUI_SUBWINDOW_BOTTOM ? above : below;
  if (y < 0) y = below;
  if (y + h > ph) y = above;
  if (y + h > ph) y = ph - h;
  if (y < 0) y = 0;
  if (x + w > pw) x = pw - w;
  if (x < 0) x = 0;

  list = lb;
  entered = false;
  hovered_row = -1;
  queue.clear();
  if (!window) {
    create(g->parent_window, x, y, w, h);
  } else {
    WindowSwitch on(window);
    glutPositionWindow(x, y);
    glutReshapeWindow(w, h);
    glutShowWindow();
    glutPopWindow();  // above sibling sub-windows created since
  }
  post_redisplay();
  owner->post_redisplay();
}

ListPopup::~ListPopup() {
  waiting_for_entry().erase(this);
  if (window) {
    WindowSwitch on(window);
    release();
  }
}

void ListPopup::on_destroyed() {
  list = nullptr;
  waiting_for_entry().erase(this);
  release();
}

void ListPopup::close() {
  list = nullptr;
  waiting_for_entry().erase(this);
  if (window) {
    WindowSwitch on(window);
    glutHideWindow();
  }
  owner->post_redisplay();
}

void ListPopup::close_unless_entered_soon() {
  if (entered) return;
  waiting_for_entry().insert(this);
  glutTimerFunc(kLeaveGraceMs, leave_timer, 0);
}

void ListPopup::on_entry(bool entered_now) {
  if (!is_open()) return;
  if (entered_now) {
    entered = true;
  } else if (entered) {
    close();  // the pointer left the list after visiting it
  }
}

bool ListPopup::accept_key(const InputEvent& e) {
  if (e.down && !e.special && e.key == 27) {
    deferred.push_back([this] { close(); });
    return false;
  }
  return true;
}

void ListPopup::build() {
  ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::Begin("##list", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  float w = io.DisplaySize.x;
  dl->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(255, 255, 255, 255));
  if (list) {
    int i = 0;
    for (const auto& item : list->items) {
      float y = 1.0f + i * kRowH;
      ImGui::PushID(i);
      ImGui::SetCursorScreenPos(ImVec2(1, y));
      bool chosen = ImGui::InvisibleButton("##item", ImVec2(w - 2, (float)kRowH));
      bool hot = ImGui::IsItemHovered() || ImGui::IsItemActive();
      bool current = item.first == list->int_val;
      if (hot)
        dl->AddRectFilled(ImVec2(1, y), ImVec2(w - 1, y + kRowH), ImGui::GetColorU32(ImGuiCol_Header));
      else if (current)
        dl->AddRectFilled(ImVec2(1, y), ImVec2(w - 1, y + kRowH), IM_COL32(215, 215, 215, 255));
      dl->AddText(ImVec2(5, y + (kRowH - font->FontSize) / 2),
                  hot ? IM_COL32(255, 255, 255, 255) : IM_COL32(0, 0, 0, 255), item.second.c_str());
      if (chosen) {
        // Chosen on the release over the item: value and live variable first, then the callback.
        GLUI_Listbox* lb = list;
        int id = item.first;
        PanelSurface* ps = owner;
        const double input = applied_ms;
        deferred.push_back([this, lb, id, ps, input] {
          close();
          lb->set_int_val(id);
          run_callback(ps->gui, lb, input);
        });
      }
      ImGui::PopID();
      ++i;
    }
  }
  dl->AddRect(ImVec2(0, 0), io.DisplaySize, IM_COL32(64, 64, 64, 255));
  ImGui::End();
}

}  // namespace gluimpl
