// The "Worst branches" window: a status line, the table filling the window, "Close".
#include "ui/worst_window.h"

#include <GL/freeglut.h>

#include "glui/glui.h"
#include "model/state.h"
#include "picture/window_capture.h"
#include "runtime/latency_log.h"
#include "ui/control_ids.h"
#include "ui/handles.h"
#include "ui/idle.h"
#include "ui/layout_report.h"
#include "ui/sync_controls.h"
#include "ui/window_picture.h"
#include "ui/worst_rows.h"

namespace {

// Below the detail window, the width of the main window: it covers none of the viewer's windows
// on a 1280 x 1024 screen.
constexpr int kX = 100, kY = 740, kH = 280;
constexpr int kMinTableH = 60;
constexpr unsigned char kEscape = 27;

int chosen_row = -1;  // the table's live variable
void (*show_chosen)(int branch, int hour) = nullptr;
// The order the user last sorted by, kept for the next opening.
int sort_column = WORST_N1_PEAK;
bool sort_descending = true;

void worst_display() {
  glClearColor(0.831f, 0.831f, 0.816f, 1);  // the panels' grey, where no panel lies
  glClear(GL_COLOR_BUFFER_BIT);
  present_window();
}

// The table takes what the window has left after the status line and "Close".
void worst_reshape(int w, int h) {
  glViewport(0, 0, w, h);
  if (!worst_table) return;
  const int others = GLUI_Master.panels_height(WorstWindow) - worst_table->get_h();
  const int table_h = h - others;
  worst_table->set_h(table_h > kMinTableH ? table_h : kMinTableH);
  worst_table->set_w(w - 4);
}

void worst_keyboard(unsigned char key, int, int) {
  latency_input(key_action(key));
  if (key == 'p') save_window_picture("worst");
  if (key == kEscape) close_worst_branches();
}

// Closed by the window manager (or by "Close"): GLUT has destroyed the window with its panel, the
// table first (the order it was sorted in is kept in sort_column and sort_descending).
void worst_closed() {
  glui_worst = nullptr;
  worst_table = nullptr;
  worst_status = nullptr;
  WorstWindow = 0;
}

void worst_control(int id) {
  if (id == CB_CLOSE_WORST) {
    close_worst_branches();
    return;
  }
  // A row: its branch shown where the user looks, at its peak hour.
  latency_input_at("row", GLUI_Master.callback_input_ms());
  const int r = chosen_row;
  if (r < 0 || r >= worst_row_count() || !show_chosen) return;
  show_chosen(worst_row(r).branch, worst_hour_to_show(r));
}

void build_panel() {
  glui_worst = GLUI_Master.create_glui_subwindow(WorstWindow, GLUI_SUBWINDOW_TOP);
  glui_worst->set_main_gfx_window(WorstWindow);
  worst_status = glui_worst->add_statictext_to_panel(nullptr, "");
  worst_table = glui_worst->add_table_to_panel(nullptr, "table", &chosen_row, CB_WORST_ROW, worst_control);
  for (int c = 0; c < WORST_COLUMNS; ++c) {
    const Worst_Column_Look& look = worst_column_look(c);
    worst_table->add_column(look.title, look.width, look.right_aligned ? GLUI_ALIGN_RIGHT : GLUI_ALIGN_LEFT,
                            look.largest_first);
  }
  worst_table->set_h(kH - 60);
  chosen_row = -1;
  worst_table->set_rows(0, worst_key, worst_text);
  worst_table->sort_by(sort_column, sort_descending);
  worst_table->keep_sort_in(&sort_column, &sort_descending);
  GLUI_Button* close = glui_worst->add_button_to_panel(nullptr, "Close", CB_CLOSE_WORST, worst_control);
  close->set_alignment(GLUI_ALIGN_RIGHT);
}

}  // namespace

void open_worst_branches() {
  if (WorstWindow != 0) {
    glutSetWindow(WorstWindow);
    glutShowWindow();
    glutPopWindow();
    sync_controls();
    return;
  }
  const int previous = glutGetWindow();
  glutInitWindowSize(windW, kH);
  glutInitWindowPosition(kX, kY);
  WorstWindow = glutCreateWindow("Worst branches");
  glutDisplayFunc(worst_display);
  GLUI_Master.set_glutReshapeFunc(worst_reshape);
  GLUI_Master.set_glutKeyboardFunc(worst_keyboard);
  GLUI_Master.set_glutCloseFunc(worst_closed);
  suspend_idle_for_build();
  build_panel();
  sync_controls();  // the rows, made from the results as they stand
  resume_idle_after_build();
  report_layout_soon();
  latency_await(WorstWindow);
  if (previous > 0) glutSetWindow(previous);
}

void close_worst_branches() {
  if (WorstWindow == 0) return;
  const int window = WorstWindow;
  worst_closed();  // the handles go before the window does
  glutDestroyWindow(window);
}

void on_worst_branch_chosen(void (*show)(int branch, int hour)) { show_chosen = show; }
