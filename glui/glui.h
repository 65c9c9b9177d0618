// Our control-panel layer: the part of the GLUI 2 programming interface that gridday uses,
// drawn with Dear ImGui inside GLUT sub-windows.
//
// Index:
//   constants             sides, panel frames, spinner kinds, limit kinds, alignments
//   GLUI_Control          what every control shares: live variable, id, callback, enable/disable,
//                         the get_* read accessors
//   controls              panel, checkbox, spinner, button, listbox, translation, static text,
//                         separator, column, table (rows the application holds, sorted by a
//                         column's title, only the rows in view drawn)
//   GLUI                  one panel window (a GLUT sub-window with its own ImGui context)
//   GLUI_Master_Object    creates panel windows and forwards the GLUT callbacks
//
// Semantics the program relies on:
//   - when a control's callback runs, its live variable already holds the new value and the
//     panel's main graphics window is the current GLUT window;
//   - a value set or clamped by a control's limits is written back to its live variable;
//   - set_*_val and sync_live never run the callback; only the user's edits do;
//   - destroying a window that holds panels (glutDestroyWindow, also from a control's callback)
//     releases them: when GLUT destroys the window, each GLUI there and its controls are deleted.
//
// The application and its tests read controls through the get_* accessors; the fields under
// "Internal to the layer" are the layer's own and may change with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

enum {
  GLUI_SUBWINDOW_TOP = 0,
  GLUI_SUBWINDOW_BOTTOM = 8,
};
enum { GLUI_PANEL_NONE = 0, GLUI_PANEL_EMBOSSED = 1 };
enum { GLUI_SPINNER_INT = 2, GLUI_SPINNER_FLOAT = 3 };
enum { GLUI_LIMIT_NONE = 0, GLUI_LIMIT_CLAMP = 1, GLUI_LIMIT_WRAP = 2 };
enum { GLUI_ALIGN_LEFT = 0, GLUI_ALIGN_CENTER = 1, GLUI_ALIGN_RIGHT = 2 };
enum { GLUI_TRANSLATION_XY = 0 };

typedef void (*GLUI_Update_CB)(int id);

class GLUI;
class GLUI_Panel;
struct ImGuiContext;
namespace gluimpl {
class PanelSurface;
struct SpinnerEdit;
}  // namespace gluimpl

class GLUI_Control {
 public:
  virtual ~GLUI_Control();
  void enable();
  void disable();
  bool enabled() const;  // false when this control or a panel holding it is disabled
  void set_name(const char* name);
  const char* get_name() const;
  void set_alignment(int align);
  void set_w(int w);
  void set_h(int h);
  virtual void set_int_val(int v);
  virtual void set_float_val(float v);
  virtual int get_int_val() const;
  virtual float get_float_val() const;
  int get_id() const { return id; }
  int get_alignment() const { return alignment; }
  int get_w() const { return w; }  // as set by set_w (0: the content's width)
  int get_h() const { return h; }
  GLUI_Update_CB get_callback() const { return callback; }
  GLUI_Panel* get_parent() const { return parent; }  // the panel holding it (the main panel at the top)
  // The application variable the control keeps in step with (nullptr when it has none).
  virtual const void* get_live() const { return nullptr; }

  // Internal to the layer (public so the layer's drawing code can reach them).
  GLUI* glui = nullptr;
  GLUI_Panel* parent = nullptr;
  std::string name;
  int id = -1;
  GLUI_Update_CB callback = nullptr;
  bool is_enabled = true;
  int alignment = GLUI_ALIGN_LEFT;
  int w = 0, h = 0;
  int int_val = 0;
  float float_val = 0;
  int mw = 0, mh = 0;                  // size wanted (content, or set_w/set_h when larger)
  int content_w = 0;                   // width the content alone needs
  int lx = 0, ly = 0, lw = 0, lh = 0;  // laid-out rectangle in the panel window's pixels
};

class GLUI_Panel : public GLUI_Control {
 public:
  int get_frame() const { return frame; }  // GLUI_PANEL_NONE or GLUI_PANEL_EMBOSSED

  // Internal to the layer.
  int frame = GLUI_PANEL_EMBOSSED;
  std::vector<GLUI_Control*> children;
  std::vector<int> bars;  // x of each column bar, from the last layout
};

class GLUI_Checkbox : public GLUI_Control {
 public:
  void set_int_val(int v) override;
  const void* get_live() const override { return live; }

  // Internal to the layer.
  int* live = nullptr;
};

class GLUI_Spinner : public GLUI_Control {
 public:
  GLUI_Spinner();
  ~GLUI_Spinner() override;
  void set_int_limits(int lo, int hi, int limit_type = GLUI_LIMIT_CLAMP);
  void set_float_limits(float lo, float hi, int limit_type = GLUI_LIMIT_CLAMP);
  void set_speed(float speed);
  void set_int_val(int v) override;
  void set_float_val(float v) override;
  bool is_editing() const;  // the user is typing in its field (a program change would undo it)
  int get_data_type() const { return data_type; }    // GLUI_SPINNER_INT or GLUI_SPINNER_FLOAT
  int get_limit_type() const { return limit_type; }  // GLUI_LIMIT_*
  float get_low() const { return lo; }
  float get_high() const { return hi; }
  const void* get_live() const override { return live; }

  // Internal to the layer.
  int data_type = GLUI_SPINNER_INT;
  void* live = nullptr;  // int* or float*
  int limit_type = GLUI_LIMIT_NONE;
  float lo = 0, hi = 0;
  float speed = 1;
  std::unique_ptr<gluimpl::SpinnerEdit> edit;  // the text field and arrows while the user works them
};

class GLUI_Button : public GLUI_Control {};

class GLUI_Listbox : public GLUI_Control {
 public:
  void add_item(int id, const char* text);
  void set_int_val(int v) override;
  const char* current_text() const;  // text of the item whose id is the value, "" if none
  // (id, text) of every item, in the order added.
  const std::vector<std::pair<int, std::string>>& get_items() const { return items; }
  const void* get_live() const override { return live; }

  // Internal to the layer.
  int* live = nullptr;
  std::vector<std::pair<int, std::string>> items;
};

class GLUI_Translation : public GLUI_Control {
 public:
  void set_x(float x);
  void set_y(float y);
  float get_x() const;
  float get_y() const;
  const void* get_live() const override { return live; }

  // Internal to the layer.
  float* live = nullptr;  // two floats
  float xy[2] = {0, 0};
  float speed = 1;
};

class GLUI_StaticText : public GLUI_Control {};
class GLUI_Separator : public GLUI_Control {};
class GLUI_Column : public GLUI_Control {
 public:
  int get_draw_bar() const { return draw_bar; }  // 1 when a bar separates it from the previous column

  // Internal to the layer.
  int draw_bar = 0;
};

// A table's rows are the application's (row 0 .. count - 1), read through two functions: what
// a cell of column `column` sorts by, and the text it shows (at most `size` bytes with its end).
typedef double (*GLUI_TableKey)(int row, int column);
typedef void (*GLUI_TableText)(int row, int column, char* out, int size);

// A table: a row of column titles over a list of rows that scrolls (wheel, scroll bar). A click
// on a title sorts the rows by that column, a second click the other way round; a click on a row
// chooses it: its row number goes into the live variable (an int), then the callback runs. The
// order is worked out when the rows or the sort change, never per frame, and a frame builds only
// the rows in view, so tens of thousands of rows scroll as smoothly as ten. Its name is not shown.
class GLUI_Table : public GLUI_Control {
 public:
  // A column: its title, its width in pixels (the columns share out a wider table in proportion)
  // and its cells' alignment; a first click on its title sorts largest first when
  // `largest_first` (loadings, counts), else smallest first.
  void add_column(const char* title, int width, int align = GLUI_ALIGN_LEFT, bool largest_first = false);
  // The rows: how many there are and how to read them. NaN keys sort last either way.
  void set_rows(int count, GLUI_TableKey key, GLUI_TableText text);
  // The rows' values or their number changed: sorted again before the next frame is drawn.
  void rows_changed(int count);
  // Sorts by `column` (-1: the application's own order), as clicks on its title would.
  void sort_by(int column, bool descending);
  int get_sort_column() const { return sort_column; }
  bool get_sort_descending() const { return sort_descending; }
  // Variables that follow the sort (as a live variable follows the chosen row): the application
  // keeps the order after the table is gone (GLUT destroys a window's panels before the window).
  void keep_sort_in(int* column, bool* descending);
  int get_row_count() const { return row_count; }
  int get_column_count() const { return (int)columns.size(); }
  const char* get_column_title(int column) const;
  // The application row shown at `position` of the sorted list (0 at the top), and the position
  // of a row; -1 outside the table.
  int row_at(int position);
  int position_of(int row);
  // The first position in view (as last drawn), and how many rows the list has room for.
  int get_first_shown() const;
  int get_rows_in_view() const;
  // Scrolls so that `position` is in view at the next frame.
  void show_position(int position);
  // The chosen row (-1 none): highlighted, kept in the live variable.
  void set_int_val(int row) override;
  const void* get_live() const override { return live; }

  // Internal to the layer.
  struct Column {
    std::string title;
    int width = 0;
    int align = GLUI_ALIGN_LEFT;
    bool largest_first = false;
  };
  std::vector<Column> columns;
  int* live = nullptr;
  int row_count = 0;
  GLUI_TableKey key = nullptr;
  GLUI_TableText text = nullptr;
  int sort_column = -1;
  bool sort_descending = false;
  int* kept_column = nullptr;
  bool* kept_descending = nullptr;
  void sort_changed();       // the kept sort follows
  bool sorted = false;       // order matches the rows and the sort
  std::vector<int> order;    // position -> row
  std::vector<int> place;    // row -> position
  float scroll = 0;          // pixels scrolled, as last drawn
  int scroll_to = -1;        // a position to bring into view at the next frame
  void sort_now();           // brings order and place up to date
};

class GLUI {
 public:
  GLUI_Panel* add_panel(const char* name, int type = GLUI_PANEL_EMBOSSED);
  GLUI_Panel* add_panel_to_panel(GLUI_Panel* panel, const char* name,
                                 int type = GLUI_PANEL_EMBOSSED);
  GLUI_Checkbox* add_checkbox_to_panel(GLUI_Panel* panel, const char* name, int* live = nullptr,
                                       int id = -1, GLUI_Update_CB cb = nullptr);
  GLUI_Spinner* add_spinner_to_panel(GLUI_Panel* panel, const char* name, int data_type,
                                     void* live = nullptr, int id = -1,
                                     GLUI_Update_CB cb = nullptr);
  GLUI_Button* add_button_to_panel(GLUI_Panel* panel, const char* name, int id = -1,
                                   GLUI_Update_CB cb = nullptr);
  GLUI_Listbox* add_listbox_to_panel(GLUI_Panel* panel, const char* name, int* live = nullptr,
                                     int id = -1, GLUI_Update_CB cb = nullptr);
  GLUI_Translation* add_translation_to_panel(GLUI_Panel* panel, const char* name, int trans_type,
                                             float* live = nullptr, int id = -1,
                                             GLUI_Update_CB cb = nullptr);
  GLUI_StaticText* add_statictext_to_panel(GLUI_Panel* panel, const char* name);
  GLUI_Separator* add_separator_to_panel(GLUI_Panel* panel);
  GLUI_Column* add_column_to_panel(GLUI_Panel* panel, int draw_bar = 1);
  GLUI_Table* add_table_to_panel(GLUI_Panel* panel, const char* name, int* live = nullptr, int id = -1,
                                 GLUI_Update_CB cb = nullptr);

  void set_main_gfx_window(int window_id);
  void sync_live();
  void show();
  void hide();
  int get_glut_window_id() const;
  GLUI_Panel* get_main_panel() { return &root; }  // holds the controls added to no other panel
  const GLUI_Panel* get_main_panel() const { return &root; }
  // Width in pixels of a text in the panel window's font, and the width its controls need side by side
  // (a window narrower than that cuts the rightmost off): for windows sized to their panel.
  int text_width(const char* text);
  int content_width();
  // Every control of the panel window, in creation order.
  const std::vector<GLUI_Control*>& get_controls() const { return controls; }

  // Internal to the layer.
  int x = 0, y = 0, width = 0, height = 0;  // the sub-window's place in its parent
  gluimpl::PanelSurface* surface = nullptr;  // the layer's window state
  int parent_window = 0;  // the GLUT window the panel sits in
  int window = 0;         // the panel's own GLUT sub-window
  int side = GLUI_SUBWINDOW_BOTTOM;
  int main_gfx_window = 0;
  bool visible = true;
  ImGuiContext* context = nullptr;
  GLUI_Panel root;
  std::vector<GLUI_Control*> controls;  // every control, in creation order
};

class GLUI_Master_Object {
 public:
  GLUI* create_glui_subwindow(int parent_window, int side);
  void set_glutIdleFunc(void (*f)());
  void set_glutReshapeFunc(void (*f)(int w, int h));
  void set_glutKeyboardFunc(void (*f)(unsigned char key, int x, int y));
  void set_glutSpecialFunc(void (*f)(int key, int x, int y));
  void set_glutMouseFunc(void (*f)(int button, int state, int x, int y));
  // Called when GLUT destroys the current window (glutDestroyWindow, or closed by the window
  // manager), with that window current; its panels are already released.
  void set_glutCloseFunc(void (*f)());
  void auto_set_viewport();
  void sync_live_all();
  // The GLUT windows of the panels shown in parent_window, in creation order.
  std::vector<int> visible_panel_windows(int parent_window) const;
  // Every panel window alive, in creation order (a window's panels go when GLUT destroys it).
  const std::vector<GLUI*>& get_guis() const { return guis; }
  // Height in pixels of the panels shown along the edges of parent_window.
  int panels_height(int parent_window) const;
  // When the input that runs the current control callback arrived (milliseconds of the steady
  // clock), for an application that measures how soon it answers; 0 outside a callback.
  double callback_input_ms() const { return input_ms; }

  // Internal to the layer.
  std::vector<GLUI*> guis;
  double input_ms = 0;
};

extern GLUI_Master_Object GLUI_Master;
