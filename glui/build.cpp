// Building a panel window's controls, and the GLUI window operations (sync, show, hide).
#include <GL/freeglut.h>

#include "glui/glui.h"
#include "glui/internal.h"

using namespace gluimpl;

// Adds a control to a panel (the window's root panel when none is given) and re-lays the window,
// so that auto_set_viewport right after building sees the panel's final height.
template <class T>
static T* add(GLUI* g, GLUI_Panel* panel, const char* name, int id = -1,
              GLUI_Update_CB cb = nullptr) {
  T* c = new T();
  c->glui = g;
  // Without a panel the control goes under the window's root, so parent is set for each control
  // built here and the push into its children needs no null check.
  c->parent = panel ? panel : &g->root;
  c->name = name ? name : "";
  c->id = id;
  c->callback = cb;
  // The control is entered twice: in its parent's children, which form the tree, and in the
  // window's flat controls list, which sync_live walks to reach nested controls without recursion.
  c->parent->children.push_back(c);
  g->controls.push_back(c);
  changed(g);
  return c;
}

GLUI_Panel* GLUI::add_panel(const char* name, int type) {
  return add_panel_to_panel(nullptr, name, type);
}

GLUI_Panel* GLUI::add_panel_to_panel(GLUI_Panel* panel, const char* name, int type) {
  GLUI_Panel* p = add<GLUI_Panel>(this, panel, name);
  p->frame = type;
  return p;
}

GLUI_Checkbox* GLUI::add_checkbox_to_panel(GLUI_Panel* panel, const char* name, int* live, int id,
                                           GLUI_Update_CB cb) {
  auto* c = add<GLUI_Checkbox>(this, panel, name, id, cb);
  c->live = live;
  // live is stored first because set_int_val writes back through it: a variable holding 5 comes
  // out as 1 in both the control and the variable.
  if (live) c->set_int_val(*live);
  return c;
}

GLUI_Spinner* GLUI::add_spinner_to_panel(GLUI_Panel* panel, const char* name, int data_type,
                                         void* live, int id, GLUI_Update_CB cb) {
  auto* s = add<GLUI_Spinner>(this, panel, name, id, cb);
  // A type other than GLUI_SPINNER_FLOAT counts as int. This must be settled before read_live,
  // which uses it to decide whether live points to an int or a float.
  s->data_type = data_type == GLUI_SPINNER_FLOAT ? GLUI_SPINNER_FLOAT : GLUI_SPINNER_INT;
  s->live = live;
  if (live) read_live(s);
  return s;
}

GLUI_Button* GLUI::add_button_to_panel(GLUI_Panel* panel, const char* name, int id,
                                       GLUI_Update_CB cb) {
  return add<GLUI_Button>(this, panel, name, id, cb);
}

GLUI_Listbox* GLUI::add_listbox_to_panel(GLUI_Panel* panel, const char* name, int* live, int id,
                                         GLUI_Update_CB cb) {
  auto* l = add<GLUI_Listbox>(this, panel, name, id, cb);
  l->live = live;
  // The value is taken before add_item can have supplied its text; until an item with that id
  // exists, current_text returns an empty string.
  if (live) l->set_int_val(*live);
  return l;
}

GLUI_Translation* GLUI::add_translation_to_panel(GLUI_Panel* panel, const char* name, int,
                                                 float* live, int id, GLUI_Update_CB cb) {
  auto* t = add<GLUI_Translation>(this, panel, name, id, cb);
  // live must point to two consecutive floats, x then y.
  t->live = live;
  if (live) read_live(t);
  return t;
}

GLUI_StaticText* GLUI::add_statictext_to_panel(GLUI_Panel* panel, const char* name) {
  return add<GLUI_StaticText>(this, panel, name);
}

GLUI_Separator* GLUI::add_separator_to_panel(GLUI_Panel* panel) {
  return add<GLUI_Separator>(this, panel, "");
}

GLUI_Column* GLUI::add_column_to_panel(GLUI_Panel* panel, int draw_bar) {
  auto* c = add<GLUI_Column>(this, panel, "");
  c->draw_bar = draw_bar;
  return c;
}

GLUI_Table* GLUI::add_table_to_panel(GLUI_Panel* panel, const char* name, int* live, int id,
                                     GLUI_Update_CB cb) {
  auto* t = add<GLUI_Table>(this, panel, name, id, cb);
  t->live = live;
  // A row outside the table's present row_count becomes -1 in the control only. The variable keeps
  // its value, so a later sync_live can select that row once the table has it.
  if (live) read_live(t);
  return t;
}

void GLUI::set_main_gfx_window(int window_id) { main_gfx_window = window_id; }

void GLUI::sync_live() {
  for (GLUI_Control* c : controls) read_live(c);
  changed(this);
}

void GLUI::show() {
  visible = true;
  // With no GLUT window yet, only the visible flag records the request.
  if (window) {
    // glutShowWindow acts on GLUT's current window, so the panel's window has to be made current
    // first.
    WindowSwitch on(window);
    glutShowWindow();
  }
  changed(this);
}

void GLUI::hide() {
  visible = false;
  if (PanelSurface* p = panel_of(this)) {
    // An open popup and the keyboard focus are dropped here, so neither is still there when the
    // panel is shown again.
    if (p->popup) p->popup->close();
    p->focused = nullptr;
  }
  if (window) {
    WindowSwitch on(window);
    glutHideWindow();
  }
}

int GLUI::get_glut_window_id() const { return window; }

int GLUI::text_width(const char* text) {
  gluimpl::PanelSurface* ps = gluimpl::panel_of(this);
  // 0 also means that there is no surface or font to measure with yet.
  return ps && ps->font ? gluimpl::text_width(ps->font, text) : 0;
}

int GLUI::content_width() {
  gluimpl::PanelSurface* ps = gluimpl::panel_of(this);
  if (!ps || !ps->font) return 0;
  gluimpl::layout(this, ps->font, 0);  // at no width: the content's own
  // Read between the two layouts, since layout leaves its results in the controls themselves.
  const int need = root.mw;
  gluimpl::layout(this, ps->font, width);  // the controls back where the window has them
  return need;
}
