// The control-panel layer's own pieces, shared by its source files (not for the application).
//
// Index:
//   Surface        a GLUT window with its own ImGui context, input queue and frame pump
//   PanelSurface   the surface of one GLUI panel window
//   ListPopup      the temporary window that shows a list box's items
//   layout         sizes and places the controls of a panel window
//   values         limits and live-variable writes shared by the controls
//   master         the application callbacks registered through GLUI_Master
//   style          the panels' look
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "glui/glui.h"

struct ImGuiContext;
struct ImFont;
struct ImGuiStyle;

namespace gluimpl {

// ---------------------------------------------------------------- Surface

// One input event as GLUT delivered it, replayed into ImGui at most one press, release or key per
// frame: ImGui samples buttons once per frame, so a press and release between two frames is lost.
struct InputEvent {
  enum Kind { Motion, Button, Key, Leave } kind = Motion;
  int x = 0, y = 0;
  int button = 0;
  bool down = false;  // Button and Key
  int key = 0;        // GLUT character, or GLUT special key code when special
  bool special = false;
  int modifiers = 0;  // GLUT_ACTIVE_* at the time of the event
  bool forwarded = false;  // a key typed over the parent window, not over the panel
  double arrival_ms = 0;   // when GLUT delivered it (steady clock)
};

// A key press or release at window pixel (x, y), with the modifiers GLUT reports for it.
InputEvent key_event(int key, bool special, bool down, int x, int y);

class Surface {
 public:
  virtual ~Surface();
  // Creates the GLUT sub-window and its ImGui context; the previous current window stays current.
  void create(int parent, int x, int y, int w, int h);

  int window = 0;
  ImGuiContext* context = nullptr;
  ImFont* font = nullptr;
  std::deque<InputEvent> queue;
  int settle_frames = 0;  // frames still to draw after the last event (hover, release states)
  double applied_ms = 0;  // arrival of the last press, release or key handed to ImGui
  bool keep_drawing = false;  // a widget asks for the next frame (held spinner arrow)
  long frames_drawn = 0;      // for tests: a settled panel stops drawing

  void post_redisplay();         // from anywhere: draws a frame soon
  void push(const InputEvent& e);  // queues an event and posts a redisplay
  void frame();                  // one ImGui frame: called by the window's display callback

  // What a concrete surface draws, and what it does once the frame is on screen.
  virtual void build() = 0;
  virtual void after_frame() {}
  // A key event whose turn has come: return true if ImGui should see it.
  virtual bool accept_key(const InputEvent&) { return true; }
  virtual void on_entry(bool entered) { (void)entered; }
  virtual void on_reshape(int w, int h) { (void)w; (void)h; }
  // GLUT is destroying the window (with the window current): release what goes with it.
  virtual void on_destroyed() { release(); }

  // Shuts the ImGui context down and forgets the window; the surface's window must be current
  // (its font texture lives in that window's GL context).
  void release();

  // Work to do once the frame is drawn (callbacks, windows): never inside an ImGui frame.
  std::vector<std::function<void()>> deferred;

 private:
  void apply_events();
  void apply(const InputEvent& e);
};

Surface* surface_of_window(int glut_window);

// ---------------------------------------------------------------- PanelSurface

class ListPopup;

class PanelSurface : public Surface {
 public:
  explicit PanelSurface(GLUI* g) : gui(g) {}
  GLUI* gui;
  GLUI_Control* focused = nullptr;  // the spinner whose text field has the keyboard
  bool drop_focus = false;          // a click elsewhere: let go of the keyboard next frame
  ListPopup* popup = nullptr;
  GLUI_Listbox* toggle_popup = nullptr;  // a list box pressed this frame
  bool pointer_inside = false;

  void build() override;
  void after_frame() override;
  bool accept_key(const InputEvent& e) override;
  void on_entry(bool entered) override;
  void on_reshape(int w, int h) override;
  // The panel goes with its window: the GLUI, its controls, its list window and this surface.
  void on_destroyed() override;

  // Runs a control's callback after the frame, with the main graphics window current.
  void defer_callback(GLUI_Control* c);
  // Hands a key to the application's keyboard callback of the parent window.
  void forward_key(const InputEvent& e);
  bool has_focus_or_pending() const { return focused != nullptr || !queue.empty(); }
};

PanelSurface* panel_of(const GLUI* g);
void draw_root(PanelSurface& ps, GLUI_Panel* root, ImFont* font);  // draw.cpp
// Posts a redisplay of the panel window that holds c (a change made by the program).
void changed(GLUI_Control* c);
void changed(GLUI* g);
// Runs a control's callback now, with the GLUI's main graphics window current; input_ms is when
// the input that asked for it arrived (GLUI_Master.callback_input_ms() meanwhile).
void run_callback(GLUI* g, GLUI_Control* c, double input_ms = 0);
// Milliseconds of the steady clock.
double now_ms();

// ---------------------------------------------------------------- ListPopup

class ListPopup : public Surface {
 public:
  explicit ListPopup(PanelSurface* owner) : owner(owner) {}
  ~ListPopup() override;
  PanelSurface* owner;
  GLUI_Listbox* list = nullptr;  // the list box it shows, or nullptr when closed
  bool entered = false;          // the pointer has been inside since it opened
  int hovered_row = -1;

  void open(GLUI_Listbox* lb);
  void close();
  // The pointer left the panel: close unless it reaches the list in a moment.
  void close_unless_entered_soon();
  bool is_open() const { return list != nullptr; }

  void build() override;
  void after_frame() override {}
  void on_entry(bool entered_now) override;
  bool accept_key(const InputEvent& e) override;
  void on_destroyed() override;  // the owner keeps the object and deletes it

  static constexpr int kRowH = 18;
};

// ---------------------------------------------------------------- layout

namespace metrics {
constexpr int kLineH = 19;      // height of a one-line control
constexpr int kVGap = 3;        // between controls stacked in a column
constexpr int kColGap = 6;      // between columns
constexpr int kMarginPlain = 2; // inside a panel without frame
constexpr int kMarginFramed = 5;
constexpr int kBoxSize = 13;    // checkbox square
constexpr int kArrowsW = 13;    // spinner arrows
constexpr int kIntFieldW = 44;
constexpr int kFloatFieldW = 64;
constexpr int kButtonMinW = 84;
constexpr int kPadSize = 56;    // translation pad
constexpr int kSeparatorH = 8;
constexpr int kLabelGap = 4;
constexpr int kTableTitleH = 21;  // a table's row of column titles
constexpr int kTableRowH = 18;
constexpr int kTableRows = 10;    // rows a table has room for unless set_h says otherwise
constexpr int kScrollbarW = 14;
}  // namespace metrics

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};
// Parts of controls, in the panel window's pixels (drawing and tests agree on them).
Rect control_rect(const GLUI_Control* c);  // the whole control, as last laid out
Rect spinner_field(const GLUI_Spinner* s);
Rect spinner_arrows(const GLUI_Spinner* s);
Rect listbox_box(ImFont* font, const GLUI_Listbox* l);
Rect translation_pad(const GLUI_Translation* t);
// A table's parts: its column title (as the columns share out its width), the area its rows
// scroll in (the scroll bar beside it), and the row at a position of the sorted list as it lies
// now (above or below that area when scrolled out of view).
Rect table_title(const GLUI_Table* t, int column);
Rect table_rows(const GLUI_Table* t);
Rect table_row(const GLUI_Table* t, int position);
std::vector<int> table_column_widths(const GLUI_Table* t);
int table_width(const GLUI_Table* t);  // what its columns and scroll bar need
void draw_table(PanelSurface& ps, GLUI_Table* t, ImFont* font);  // table.cpp

int text_width(ImFont* font, const char* text);
int listbox_box_width(ImFont* font, const GLUI_Listbox* l);
int panel_margin(const GLUI_Panel* p);
int panel_title_room(const GLUI_Panel* p, ImFont* font);
// Measures every control and places it; returns the height the panel window needs.
int layout(GLUI* g, ImFont* font, int window_width);

// ---------------------------------------------------------------- values

// What a spinner's text field and arrows hold while the user works them.
struct SpinnerEdit {
  char text[48] = "";     // the text field while the user types
  bool editing = false;
  float drag_rest = 0;    // fraction of a step left over from dragging the arrows
  double repeat_at = 0;   // when a held arrow steps again
  int arrow_dir = 0;      // +1 / -1 while an arrow is held
  bool dragging = false;  // the held arrow is being dragged
};

double apply_limits(int limit_type, double lo, double hi, double v);
void write_live(GLUI_Control* c);  // the control's value into its live variable
void read_live(GLUI_Control* c);   // the live variable into the control, limits applied
// Sets a spinner's value from the user or the program; limits applied, live variable written.
void spinner_set(GLUI_Spinner* s, double v);
double spinner_value(const GLUI_Spinner* s);
// Formats a spinner's value as its text field shows it.
void spinner_format(const GLUI_Spinner* s, char* out, int size);
// Parses a typed value: false when the text is no finite number.
bool parse_number(const char* text, double* out);

// ---------------------------------------------------------------- master

struct WindowCallbacks {
  void (*reshape)(int, int) = nullptr;
  void (*keyboard)(unsigned char, int, int) = nullptr;
  void (*special)(int, int, int) = nullptr;
  void (*mouse)(int, int, int, int) = nullptr;
  void (*close)() = nullptr;
};
WindowCallbacks& callbacks_of(int glut_window);
// Puts the layer's reshape handler on a window that holds panels.
void hook_parent_reshape(int glut_window);
// Makes the layer forget a window of the application once GLUT destroys it (the current window).
void forget_when_destroyed();
// Re-lays every panel of a window along its edges for the window's new size.
void place_panels(int parent, int w, int h);
// The size the layer last saw of a window that holds panels (asks GLUT the first time).
int parent_size(int parent, int* w, int* h);

// Makes a window current for a while, and gives the previous one back.
class WindowSwitch {
 public:
  explicit WindowSwitch(int w);
  ~WindowSwitch();
 private:
  int previous_;
};

// ---------------------------------------------------------------- style

// Colours, spacing and borders of the panels, for a fresh ImGui context.
void apply_style(ImGuiStyle& style);

}  // namespace gluimpl
