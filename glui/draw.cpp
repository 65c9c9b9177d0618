// Draws each kind of control at its laid-out place and turns the user's edits into values,
// live-variable writes and callbacks.
//
// Index: helpers, panel, checkbox, spinner, button, list box, translation, text and separator,
// draw_control (dispatch).
#include <GL/freeglut.h>

#include <cmath>
#include <cstring>

#include <imgui.h>
#include <imgui_internal.h>

#include "glui/internal.h"

namespace gluimpl {

using namespace metrics;

namespace {

// ---------------------------------------------------------------- helpers

const ImU32 kShadow = IM_COL32(128, 128, 128, 255);
const ImU32 kLight = IM_COL32(255, 255, 255, 255);
const ImU32 kDark = IM_COL32(64, 64, 64, 255);

// Looked up at each call rather than kept as a constant, so text drawn inside BeginDisabled comes
// out dimmed: ImGui folds the current style alpha into the colour.
ImU32 text_colour() { return ImGui::GetColorU32(ImGuiCol_Text); }

// A groove: a grey line with a white line beside it, the classic etched frame.
void groove_rect(ImDrawList* dl, float x, float y, float w, float h) {
  // White goes first, one pixel right and down, and grey is drawn over it, so grey wins where the
  // two outlines cross. Both stay inside x..x+w and y..y+h.
  dl->AddRect(ImVec2(x + 1, y + 1), ImVec2(x + w, y + h), kLight);
  dl->AddRect(ImVec2(x, y), ImVec2(x + w - 1, y + h - 1), kShadow);
}

// dir_x is read only when dir_y is 0, so a vertical direction wins. The base is `size` wide and
// the depth half of that: size 8 pointing down runs from cx - 4 to cx + 4 at cy - 2, with its tip
// at cy + 2.
void arrow(ImDrawList* dl, float cx, float cy, float size, int dir_x, int dir_y, ImU32 col) {
  // A small filled triangle pointing along (dir_x, dir_y).
  float s = size * 0.5f;
  if (dir_y != 0) {
    float t = dir_y < 0 ? -1.0f : 1.0f;
    dl->AddTriangleFilled(ImVec2(cx - s, cy - t * s * 0.5f), ImVec2(cx + s, cy - t * s * 0.5f),
                          ImVec2(cx, cy + t * s * 0.5f), col);
  } else {
    float t = dir_x < 0 ? -1.0f : 1.0f;
    dl->AddTriangleFilled(ImVec2(cx - t * s * 0.5f, cy - s), ImVec2(cx - t * s * 0.5f, cy + s),
                          ImVec2(cx + t * s * 0.5f, cy), col);
  }
}

// TextUnformatted shows the name as it stands: a '%' is not taken as a format, nor does "##" hide
// the rest, as it would in a button's label.
void label_at(int x, int y, const char* text) {
  ImGui::SetCursorScreenPos(ImVec2((float)x, (float)y));
  ImGui::TextUnformatted(text);
}

// Text baseline offset of a one-line control.
int text_dy(ImFont* f) { return (kLineH - (int)f->FontSize) / 2; }

// ---------------------------------------------------------------- checkbox

void draw_checkbox(PanelSurface& ps, GLUI_Checkbox* c) {
  ImGui::SetCursorScreenPos(ImVec2((float)c->lx, (float)(c->ly + (kLineH - kBoxSize) / 2)));
  // ImGui makes the square as high as the font plus the frame padding, so zero padding keeps it
  // from growing past the line. Both styles pushed here must be popped below, whatever the click
  // did.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemInnerSpacing, ImVec2((float)kLabelGap, 0));
  // Any non-zero value shows as ticked, but a click stores exactly 0 or 1: a value of 5 is drawn
  // ticked and becomes 0 when clicked.
  bool v = c->int_val != 0;
  if (ImGui::Checkbox(c->name.c_str(), &v)) {
    c->int_val = v ? 1 : 0;
    c->float_val = (float)c->int_val;
    // The live variable is written before the callback is queued, because callbacks read the new
    // value from there.
    write_live(c);
    ps.defer_callback(c);
  }
  ImGui::PopStyleVar(2);
}

// ---------------------------------------------------------------- spinner

double float_step(const GLUI_Spinner* s) {
  // A round step near a hundredth of the range; a tenth without limits.
  if (s->limit_type == GLUI_LIMIT_NONE || s->hi <= s->lo) return 0.1;
  // Rounds down to a power of ten. Limits 0.1 to 30 give 0.299, whose logarithm floors to -1, so
  // the step is 0.1; limits -500 to 1000 give 15 and a step of 10. The test above keeps the
  // logarithm's argument positive.
  return std::pow(10.0, std::floor(std::log10((s->hi - s->lo) / 100.0)));
}

// Compares the value in force before and after, not the value asked for. When the limits hold a
// spinner at its top, another step up changes nothing and queues no callback.
void user_sets_spinner(PanelSurface& ps, GLUI_Spinner* s, double v) {
  double before = spinner_value(s);
  spinner_set(s, v);
  if (spinner_value(s) != before) ps.defer_callback(s);
}

// A typed value outside the limits stops at the nearest one, even where the arrows wrap round:
// typing past the top means "as high as it goes", not the bottom.
double typed_value(const GLUI_Spinner* s, double v) {
  // With limits 0 to 23, a typed 99 becomes 23; with wrapping limits 1 to 176, a typed 200 becomes
  // 176 instead of coming round to the low end.
  if (s->limit_type == GLUI_LIMIT_NONE) return v;
  return v < s->lo ? s->lo : (v > s->hi ? s->hi : v);
}

// The arrows step from the value in force: when the program has changed the live variable since
// the spinner last showed it, from the live variable's value, never from a stale one.
void catch_up_with_live(GLUI_Spinner* s) {
  if (!s->live) return;
  // live is an untyped pointer, so data_type must match what it points to. Both int and float
  // convert to double exactly, so the comparison below sees no rounding differences.
  const double live = s->data_type == GLUI_SPINNER_INT ? *static_cast<const int*>(s->live)
                                                        : *static_cast<const float*>(s->live);
  if (live != spinner_value(s)) read_live(s);
}

void step_spinner(PanelSurface& ps, GLUI_Spinner* s, int dir) {
  // The spinner's speed plays no part in the size of a step; it sets how fast a held arrow repeats
  // and how far a drag moves the value.
  double step = s->data_type == GLUI_SPINNER_INT ? 1.0 : float_step(s);
  user_sets_spinner(ps, s, spinner_value(s) + dir * step);
}

// Works in the order text field, arrow input, arrow painting. The field's text is formatted before
// the arrows are handled, so a step taken in this frame appears in the field at the next one,
// while the pressed half is shaded at once.
void draw_spinner(PanelSurface& ps, GLUI_Spinner* s, ImFont* f) {
  ImGuiIO& io = ImGui::GetIO();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (!s->name.empty()) label_at(s->lx, s->ly + text_dy(f), s->name.c_str());

  SpinnerEdit& e = *s->edit;
  // Text field: typed values count once the user presses Enter or leaves the field.
  Rect field = spinner_field(s);
  ImGui::SetCursorScreenPos(ImVec2((float)field.x, (float)field.y));
  ImGui::SetNextItemWidth((float)field.w);
  // e.editing still holds the previous frame's state here. That protects the typed text while the
  // user works, and also in the frame the field is left, when the text has yet to be parsed below.
  if (!e.editing) spinner_format(s, e.text, sizeof e.text);
  ImGuiInputTextFlags flags = ImGuiInputTextFlags_AutoSelectAll |
                              (s->data_type == GLUI_SPINNER_INT ? ImGuiInputTextFlags_CharsDecimal
                                                                : ImGuiInputTextFlags_CharsScientific);
  ImGui::InputText("##value", e.text, sizeof e.text, flags);
  // IsItemActive speaks of the last item submitted, so this must stay directly after InputText,
  // before the arrows' button is made.
  e.editing = ImGui::IsItemActive();
  if (e.editing) ps.focused = s;
  if (ImGui::IsItemDeactivatedAfterEdit()) {
    double v;
    double before = spinner_value(s);
    // Text that does not parse changes nothing; editing is false by now, so the next frame formats
    // the value in force over it.
    if (parse_number(e.text, &v)) {
      v = typed_value(s, v);
      spinner_set(s, v);
      if (v != before) ps.defer_callback(s);
    }
  }

  // Arrows: a click steps once, holding repeats, dragging up or down changes the value.
  Rect arrows = spinner_arrows(s);
  float ax = (float)arrows.x, ay = (float)arrows.y;
  ImGui::SetCursorScreenPos(ImVec2(ax, ay));
  // One invisible button covers both arrows and takes the mouse; the halves are told apart by the
  // pointer's height, and the visible arrows are painted further down.
  ImGui::InvisibleButton("##arrows", ImVec2((float)kArrowsW, (float)kLineH));
  // The repeat delay in real time: the interface library's clock restarts whenever a panel is
  // created, and its next frame would count the whole run as one step of time.
  double now = glutGet(GLUT_ELAPSED_TIME) / 1000.0;
  if (ImGui::IsItemActivated()) {
    // The direction is fixed at the press and kept for the whole hold. Clearing the drag state
    // here stops a remainder from an earlier drag leaking into this one, and the first repeat
    // waits 0.4 seconds.
    e.arrow_dir = io.MousePos.y < ay + kLineH * 0.5f ? 1 : -1;
    e.dragging = false;
    e.drag_rest = 0;
    e.repeat_at = now + 0.4;
    catch_up_with_live(s);
    step_spinner(ps, s, e.arrow_dir);
  } else if (ImGui::IsItemActive()) {
    float dy = io.MouseDelta.y;
    // One vertical movement turns the hold into a drag until the button is released, which also
    // ends the repeats; sideways movement leaves them running.
    if (dy != 0) e.dragging = true;
    if (e.dragging) {
      // An int spinner at speed 1 moves half a unit per pixel, so two pixels make one unit; at
      // speed 0.05 it takes 40 pixels. A float spinner moves by its step times the speed.
      double per_px = s->data_type == GLUI_SPINNER_INT ? 0.5 * s->speed : float_step(s) * s->speed;
      // Screen y grows downwards, hence the minus sign: dragging up raises the value.
      e.drag_rest += (float)(-dy * per_px);
      // An int spinner applies whole units and carries the fraction over, so slow drags are not
      // lost: three pixels up at speed 1 make 1.5, of which 1 is applied and 0.5 kept. Truncation
      // treats both directions alike.
      double whole = s->data_type == GLUI_SPINNER_INT ? std::trunc(e.drag_rest) : e.drag_rest;
      if (whole != 0) {
        e.drag_rest -= (float)whole;
        user_sets_spinner(ps, s, spinner_value(s) + whole);
      }
    } else if (now >= e.repeat_at) {
      step_spinner(ps, s, e.arrow_dir);
      // The speed is held between 0.05 and 1 for this division, so repeats come every 0.08 seconds
      // at the fastest and every 1.6 seconds at the slowest.
      e.repeat_at = now + 0.08 / (s->speed > 0.05f ? (s->speed < 1 ? s->speed : 1) : 0.05f);
    }
    // A repeat falls due without any mouse event and is noticed only when this function runs, so a
    // held arrow asks for further frames.
    ps.keep_drawing = true;
  } else {
    e.arrow_dir = 0;
  }
  bool on = s->enabled();
  // Constant colours do not pass through ImGui's style alpha, so BeginDisabled does not dim them
  // and the grey has to be chosen here.
  ImU32 ink = on ? IM_COL32(0, 0, 0, 255) : IM_COL32(150, 150, 150, 255);
  float mid = ay + kLineH * 0.5f;
  dl->AddRectFilled(ImVec2(ax, ay), ImVec2(ax + kArrowsW, ay + kLineH),
                    ImGui::GetColorU32(ImGuiCol_Button));
  if (e.arrow_dir > 0)
    dl->AddRectFilled(ImVec2(ax, ay), ImVec2(ax + kArrowsW, mid), IM_COL32(175, 175, 175, 255));
  if (e.arrow_dir < 0)
    dl->AddRectFilled(ImVec2(ax, mid), ImVec2(ax + kArrowsW, ay + kLineH),
                      IM_COL32(175, 175, 175, 255));
  dl->AddRect(ImVec2(ax, ay), ImVec2(ax + kArrowsW, ay + kLineH), ImGui::GetColorU32(ImGuiCol_Border));
  dl->AddLine(ImVec2(ax, mid), ImVec2(ax + kArrowsW, mid), ImGui::GetColorU32(ImGuiCol_Border));
  arrow(dl, ax + kArrowsW * 0.5f, ay + kLineH * 0.27f, 7, 0, -1, ink);
  arrow(dl, ax + kArrowsW * 0.5f, ay + kLineH * 0.75f, 7, 0, 1, ink);
}

// ---------------------------------------------------------------- button

void draw_button(PanelSurface& ps, GLUI_Button* b) {
  ImGui::SetCursorScreenPos(ImVec2((float)b->lx, (float)b->ly));
  // The name serves as label and as ImGui id; the id pushed by draw_control keeps buttons of the
  // same name apart. Button reports the click on release, unlike the list box, which reacts to the
  // press.
  if (ImGui::Button(b->name.c_str(), ImVec2((float)b->lw, (float)kLineH))) ps.defer_callback(b);
}

// ---------------------------------------------------------------- list box

void draw_listbox(PanelSurface& ps, GLUI_Listbox* l, ImFont* f) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (!l->name.empty()) label_at(l->lx, l->ly + text_dy(f), l->name.c_str());
  Rect box = listbox_box(f, l);
  int box_w = box.w;
  float bx = (float)box.x, by = (float)box.y;
  ImGui::SetCursorScreenPos(ImVec2(bx, by));
  ImGui::InvisibleButton("##list", ImVec2((float)box_w, (float)kLineH));
  bool hovered = ImGui::IsItemHovered();
  // This only records the request; the open list is not drawn here.
  if (ImGui::IsItemActivated()) ps.toggle_popup = l;  // opens on the press, like a menu

  bool on = l->enabled();
  dl->AddRectFilled(ImVec2(bx, by), ImVec2(bx + box_w, by + kLineH),
                    ImGui::GetColorU32(hovered ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg));
  dl->AddRect(ImVec2(bx, by), ImVec2(bx + box_w, by + kLineH), ImGui::GetColorU32(ImGuiCol_Border));
  float arrow_x = bx + box_w - kArrowsW;
  // Inset by one pixel at the top, right and bottom, because it is painted after the border and
  // would otherwise cover it.
  dl->AddRectFilled(ImVec2(arrow_x, by + 1), ImVec2(bx + box_w - 1, by + kLineH - 1),
                    ImGui::GetColorU32(ImGuiCol_Button));
  dl->AddLine(ImVec2(arrow_x, by), ImVec2(arrow_x, by + kLineH), ImGui::GetColorU32(ImGuiCol_Border));
  arrow(dl, arrow_x + kArrowsW * 0.5f, by + kLineH * 0.5f, 8, 0, 1,
        on ? IM_COL32(0, 0, 0, 255) : IM_COL32(150, 150, 150, 255));
  dl->AddText(ImVec2(bx + 4, by + text_dy(f)), text_colour(), l->current_text());
}

// ---------------------------------------------------------------- translation

void draw_translation(PanelSurface& ps, GLUI_Translation* t, ImFont* f) {
  ImGuiIO& io = ImGui::GetIO();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  Rect pad = translation_pad(t);
  float px = (float)pad.x, py = (float)pad.y;
  ImGui::SetCursorScreenPos(ImVec2(px, py));
  ImGui::InvisibleButton("##pad", ImVec2((float)kPadSize, (float)kPadSize));
  // The pad stays active while the button is held, even with the pointer outside it, so a drag can
  // run on past the edge. Only movement counts, not where in the pad it began.
  bool active = ImGui::IsItemActive();
  if (active && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)) {
    // Dragging right raises x, dragging up raises y.
    t->xy[0] += io.MouseDelta.x * t->speed;
    t->xy[1] -= io.MouseDelta.y * t->speed;
    write_live(t);
    ps.defer_callback(t);
  }
  bool on = t->enabled();
  ImU32 ink = on ? kDark : IM_COL32(150, 150, 150, 255);
  dl->AddRectFilled(ImVec2(px, py), ImVec2(px + kPadSize, py + kPadSize),
                    active ? IM_COL32(200, 200, 200, 255) : ImGui::GetColorU32(ImGuiCol_Button));
  // Sunken: dark top-left edge, light bottom-right edge.
  dl->AddLine(ImVec2(px, py), ImVec2(px + kPadSize, py), kShadow);
  dl->AddLine(ImVec2(px, py), ImVec2(px, py + kPadSize), kShadow);
  dl->AddLine(ImVec2(px, py + kPadSize - 1), ImVec2(px + kPadSize, py + kPadSize - 1), kLight);
  dl->AddLine(ImVec2(px + kPadSize - 1, py), ImVec2(px + kPadSize - 1, py + kPadSize), kLight);
  float cx = px + kPadSize * 0.5f, cy = py + kPadSize * 0.5f, r = kPadSize * 0.32f;
  dl->AddLine(ImVec2(cx - r, cy), ImVec2(cx + r, cy), ink);
  dl->AddLine(ImVec2(cx, cy - r), ImVec2(cx, cy + r), ink);
  arrow(dl, cx + r, cy, 8, 1, 0, ink);
  arrow(dl, cx - r, cy, 8, -1, 0, ink);
  arrow(dl, cx, cy - r, 8, 0, -1, ink);
  arrow(dl, cx, cy + r, 8, 0, 1, ink);
  int tw = text_width(f, t->name.c_str());
  // Centred in the control's width below the pad; a name wider than lw gets a negative offset and
  // starts left of lx.
  label_at(t->lx + (t->lw - tw) / 2, t->ly + kPadSize + 2, t->name.c_str());
}

// ---------------------------------------------------------------- text and separator

void draw_separator(GLUI_Separator* s) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  float y = (float)(s->ly + kSeparatorH / 2);
  dl->AddLine(ImVec2((float)s->lx, y), ImVec2((float)(s->lx + s->lw), y), kShadow);
  dl->AddLine(ImVec2((float)s->lx, y + 1), ImVec2((float)(s->lx + s->lw), y + 1), kLight);
}

// Declared ahead because draw_control and draw_panel call each other, which is how nested panels
// are drawn.
void draw_panel(PanelSurface& ps, GLUI_Panel* p, ImFont* f);

// ---------------------------------------------------------------- draw_control (dispatch)

void draw_control(PanelSurface& ps, GLUI_Control* c, ImFont* f) {
  // Panels leave before the disabled scope is opened: each control inside asks enabled(), which
  // already takes the panels around it into account.
  if (auto* p = dynamic_cast<GLUI_Panel*>(c)) {
    draw_panel(ps, p, f);
    return;
  }
  // A column has nothing of its own to draw; its bar, if any, is painted by the panel from `bars`.
  if (dynamic_cast<GLUI_Column*>(c)) return;
  bool on = c->enabled();
  // Every spinner uses the ids "##value" and "##arrows"; the control's address keeps them distinct
  // within the window.
  ImGui::PushID(c);
  // `on` is read once, so BeginDisabled and EndDisabled stay paired.
  if (!on) ImGui::BeginDisabled();
  if (auto* cb = dynamic_cast<GLUI_Checkbox*>(c))
    draw_checkbox(ps, cb);
  else if (auto* s = dynamic_cast<GLUI_Spinner*>(c))
    draw_spinner(ps, s, f);
  else if (auto* b = dynamic_cast<GLUI_Button*>(c))
    draw_button(ps, b);
  else if (auto* l = dynamic_cast<GLUI_Listbox*>(c))
    draw_listbox(ps, l, f);
  else if (auto* t = dynamic_cast<GLUI_Translation*>(c))
    draw_translation(ps, t, f);
  else if (auto* sep = dynamic_cast<GLUI_Separator*>(c))
    draw_separator(sep);
  else if (auto* t = dynamic_cast<GLUI_Table*>(c))
    draw_table(ps, t, f);
  else if (!c->name.empty())
    label_at(c->lx, c->ly + text_dy(f), c->name.c_str());
  if (!on) ImGui::EndDisabled();
  ImGui::PopID();
}

void draw_panel(PanelSurface& ps, GLUI_Panel* p, ImFont* f) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (p->frame == GLUI_PANEL_EMBOSSED) {
    // The frame's top edge runs through the middle of the title's room, and the height shrinks to
    // match so the bottom stays put: ly 10, lh 100 and room 14 give a top of 17, a height of 93
    // and a bottom at 110.
    float top = (float)p->ly + panel_title_room(p, f) / 2.0f;
    groove_rect(dl, (float)p->lx, top, (float)p->lw, (float)p->lh - (top - p->ly));
    if (!p->name.empty()) {
      int tw = text_width(f, p->name.c_str());
      float tx = (float)p->lx + 8, ty = (float)p->ly;
      // Covers the groove behind the title with the window's background, two pixels wider on
      // either side. It has to come after the groove and before the text.
      dl->AddRectFilled(ImVec2(tx - 2, ty), ImVec2(tx + tw + 2, ty + f->FontSize),
                        ImGui::GetColorU32(ImGuiCol_WindowBg));
      ImU32 col = p->enabled() ? text_colour() : ImGui::GetColorU32(ImGuiCol_TextDisabled);
      dl->AddText(ImVec2(tx, ty), col, p->name.c_str());
    }
  }
  for (int x : p->bars) {
    float y0 = (float)p->ly + panel_margin(p), y1 = (float)(p->ly + p->lh - panel_margin(p));
    dl->AddLine(ImVec2((float)x, y0), ImVec2((float)x, y1), kShadow);
    dl->AddLine(ImVec2((float)x + 1, y0), ImVec2((float)x + 1, y1), kLight);
  }
  for (GLUI_Control* c : p->children) draw_control(ps, c, f);
}

}  // namespace

// Needs an ImGui frame in progress with the panel's window begun, since everything below draws
// into the current window's draw list.
void draw_root(PanelSurface& ps, GLUI_Panel* root, ImFont* f) { draw_panel(ps, root, f); }

}  // namespace gluimpl
