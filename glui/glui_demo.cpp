// A small program with every kind of panel control, for the end-to-end tests and screenshots.
// It prints, line-buffered on stdout:
//   rect <window>/<control>[#part] x y w h   where the controls are, in their top-level window
//   ready                                   once every window has been drawn
//   cb <control> id=<id> value=<live> current=<window>   each callback, as it runs
//   key|special <window> <code>             keys reaching the application's keyboard callbacks
//   mouse <window> <button> <state>         presses reaching the application's mouse callback
// and reads commands on stdin (one a line), applied by the program itself, without any input:
//   name <text>   rewrites the "note" static text     hour <n>   set_int_val on "Hour:"
//   live <n>      sets the Hour's live variable, then sync_live   disable|enable   the Animation panel
//   rects         prints the "rect" lines again (after a resize)
#include <GL/freeglut.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "glui/glui.h"
#include "glui/rect_report.h"

namespace {

int main_window, chart_window, detail_window, sim_window;
// Set by the build functions and used unchecked by the timer callbacks, so the timers must be
// registered after the panels are built.
GLUI *strip, *detail_gui, *sim_gui;

// Live variables, as the application binds them.
int show_interval = 0, hour = -1, circuit = 1, info = 0, sim_bus = 0;
// sim_gen starts above its spinner's upper limit of 1000, while hour and sim_bus start below their
// lower limits, so building the panels puts the limits to work.
float zoom_factor = 1, sim_gen = 2000, center[2] = {1222, 882};

GLUI_Spinner* hour_spinner;
GLUI_Panel *sim_panel, *anim_panel;
GLUI_Button *anim_button, *simulate_button;
GLUI_StaticText* note;

const char* window_tag(int w) {
  if (w == main_window) return "main";
  if (w == chart_window) return "chart";
  if (w == detail_window) return "detail";
  if (w == sim_window) return "sim";
  return "other";
}

void report(const char* control, int id, const std::string& value) {
  // The window is asked for as the callback runs, so the line shows which window the layer made
  // current. Buttons pass an empty value, printed as "value=" with nothing after it.
  std::printf("cb %s id=%d value=%s current=%s\n", control, id, value.c_str(),
              window_tag(glutGetWindow()));
}

std::string num(double v) {
  char b[64];
  // %g keeps six significant digits and drops trailing zeros: 7 prints as "7", 0.5 as "0.5" and
  // 1234567 as "1.23457e+06".
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// ---------------------------------------------------------------- callbacks

void strip_cb(int id) {
  if (id == 2) report("Hour:", id, num(hour));
  if (id == 6) report("Voltage Level:", id, num(circuit));
  if (id == 5) report("Change Constraints", id, "");
  if (id == 4) {
    report("Animation", id, "");
    // The button's own name is the only record of the state: the first click finds "Animation" and
    // changes it to "Stop!", the next one changes it back.
    bool running = std::strcmp(anim_button->get_name(), "Stop!") == 0;
    anim_button->set_name(running ? "Animation" : "Stop!");
  }
}

void show_cb(int id) {
  report("Interval Mode", id, num(show_interval));
  // show_interval already holds the new value when the callback runs. The else branch restores the
  // state build_strip starts with: hour and constraints disabled, animation enabled.
  if (show_interval) {
    hour_spinner->enable();
    sim_panel->enable();
    anim_panel->disable();
  } else {
    hour_spinner->disable();
    sim_panel->disable();
    anim_panel->enable();
  }
}

void detail_cb(int id) {
  switch (id) {
    case 1: report("Show Info", id, num(info)); break;
    case 7: report("Navigation", id, num(center[0]) + "," + num(center[1])); break;
    case 8: report("Zoom:", id, num(zoom_factor)); break;
    case 6: report("Voltage Level:", id, num(circuit)); break;
    case 5: report("Simulate", id, ""); break;
    // Close has id 0 and lands here, as would any id without a case of its own.
    default: report("Close", id, ""); break;
  }
}

// Ids have meaning only within one callback: 0 is the bus spinner here, but the checkbox in
// show_cb and Close in detail_cb.
void sim_cb(int id) {
  if (id == 0) report("Bus:", id, num(sim_bus));
  if (id == 1) report("Bus Generation:", id, num(sim_gen));
  if (id == 3) report("Simulate", id, "");
  if (id == 9) report("Undo", id, "");
}

// The key is printed as its character code, so 'a' gives 97. The main and detail windows share
// this function, and the tag tells them apart.
void key_main(unsigned char k, int, int) { std::printf("key %s %d\n", window_tag(glutGetWindow()), k); }
void special_main(int k, int, int) { std::printf("special %s %d\n", window_tag(glutGetWindow()), k); }
void mouse_main(int b, int s, int, int) {
  // GLUT reports press and release separately, with state 0 for down and 1 for up, so a left click
  // prints "0 0" and then "0 1".
  std::printf("mouse %s %d %d\n", window_tag(glutGetWindow()), b, s);
}

void reshape_main(int, int) { GLUI_Master.auto_set_viewport(); }

void clear_to(float r, float g, float b) {
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  // Swapping needs the double-buffered mode that main asks for.
  glutSwapBuffers();
}
void display_black() { clear_to(0, 0, 0); }
void display_white() { clear_to(1, 1, 1); }

// ---------------------------------------------------------------- the panels

// The voltage levels both lists offer.
void add_levels(GLUI_Listbox* lb) {
  // The ids are the values circuit takes, so its starting value of 1 selects "138 KV".
  lb->add_item(1, "138 KV");
  lb->add_item(2, " 69 KV");
  lb->add_item(3, " 11 KV");
}

void build_strip() {
  strip = GLUI_Master.create_glui_subwindow(main_window, GLUI_SUBWINDOW_BOTTOM);
  // Makes main_window the current window during this panel's callbacks, which is what report
  // prints as "main".
  strip->set_main_gfx_window(main_window);
  GLUI_Panel* p1 = strip->add_panel("", GLUI_PANEL_NONE);
  p1->set_alignment(GLUI_ALIGN_CENTER);
  // The same width as the main window is created with, so the row spans it.
  p1->set_w(891);
  strip->add_checkbox_to_panel(p1, "Interval Mode", &show_interval, 0, show_cb);
  GLUI_Panel* mp = strip->add_panel_to_panel(p1, "", GLUI_PANEL_EMBOSSED);
  hour_spinner = strip->add_spinner_to_panel(mp, "Hour:", GLUI_SPINNER_INT, &hour, 2, strip_cb);
  hour_spinner->set_int_limits(0, 23, GLUI_LIMIT_CLAMP);
  // Matches show_interval being 0 at the start; show_cb changes this only when the checkbox is
  // clicked.
  hour_spinner->disable();
  // Columns without a bar and with nothing in them, which serve only as space between the groups.
  for (int i = 0; i < 8; ++i) strip->add_column_to_panel(p1, 0);
  sim_panel = strip->add_panel_to_panel(p1, "", GLUI_PANEL_EMBOSSED);
  sim_panel->disable();
  strip->add_button_to_panel(sim_panel, "Change Constraints", 5, strip_cb);
  strip->add_column_to_panel(p1, 0);
  anim_panel = strip->add_panel_to_panel(p1, "", GLUI_PANEL_EMBOSSED);
  anim_button = strip->add_button_to_panel(anim_panel, "Animation", 4, strip_cb);
  for (int i = 0; i < 3; ++i) strip->add_column_to_panel(p1, 0);
  GLUI_Panel* lp = strip->add_panel_to_panel(p1, "", GLUI_PANEL_EMBOSSED);
  add_levels(strip->add_listbox_to_panel(lp, "Voltage Level:", &circuit, 6, strip_cb));
  strip->add_column_to_panel(p1, 0);
  strip->add_column_to_panel(p1, 0);
  note = strip->add_statictext_to_panel(p1, "");
  strip->add_statictext_to_panel(p1, "");
  // exit takes an int like any control callback, so the id 0 given here becomes the exit status.
  GLUI_Button* quit = strip->add_button_to_panel(p1, "Quit", 0, (GLUI_Update_CB)exit);
  quit->set_alignment(GLUI_ALIGN_RIGHT);
}

void build_detail() {
  detail_gui = GLUI_Master.create_glui_subwindow(detail_window, GLUI_SUBWINDOW_BOTTOM);
  detail_gui->set_main_gfx_window(detail_window);
  GLUI_Panel* p = detail_gui->add_panel("", GLUI_PANEL_NONE);
  GLUI_Panel* dp = detail_gui->add_panel_to_panel(p, "View", GLUI_PANEL_EMBOSSED);
  dp->set_h(120);
  detail_gui->add_checkbox_to_panel(dp, "Show Info", &info, 1, detail_cb);
  detail_gui->add_separator_to_panel(dp);
  detail_gui->add_statictext_to_panel(dp, "a separator above");
  for (int i = 0; i < 5; ++i) detail_gui->add_column_to_panel(p, 0);
  GLUI_Translation* t =
      detail_gui->add_translation_to_panel(p, "Navigation", GLUI_TRANSLATION_XY, center, 7, detail_cb);
  // The control is bound while center holds 1222 and 882, then moved to 1000 and 800. No callback
  // runs for this, as only the user's edits cause one.
  t->set_x(1000);
  t->set_y(800);
  detail_gui->add_column_to_panel(p, 0);
  GLUI_Panel* z = detail_gui->add_panel_to_panel(p, "", GLUI_PANEL_EMBOSSED);
  GLUI_Spinner* zs =
      detail_gui->add_spinner_to_panel(z, "Zoom:", GLUI_SPINNER_FLOAT, &zoom_factor, 8, detail_cb);
  zs->set_float_limits(0.1f, 30, GLUI_LIMIT_CLAMP);
  zs->set_float_val(zoom_factor);
  detail_gui->add_column_to_panel(z, 1);
  // Bound to the same circuit variable as the strip's list, so both callbacks report one shared
  // value.
  add_levels(detail_gui->add_listbox_to_panel(z, "Voltage Level:", &circuit, 6, detail_cb));
  for (int i = 0; i < 3; ++i) detail_gui->add_column_to_panel(p, 0);
  GLUI_Panel* sp = detail_gui->add_panel_to_panel(p, "", GLUI_PANEL_EMBOSSED);
  simulate_button = detail_gui->add_button_to_panel(sp, "Simulate", 5, detail_cb);
  // No code here enables it again, so it remains an example of a disabled button.
  simulate_button->disable();
  for (int i = 0; i < 4; ++i) detail_gui->add_column_to_panel(p, 0);
  for (int i = 0; i < 3; ++i) detail_gui->add_statictext_to_panel(p, "");
  detail_gui->add_button_to_panel(p, "Close", 0, detail_cb);
}

void build_sim() {
  sim_gui = GLUI_Master.create_glui_subwindow(sim_window, GLUI_SUBWINDOW_TOP);
  sim_gui->set_main_gfx_window(sim_window);
  GLUI_Panel* outer = sim_gui->add_panel("", GLUI_PANEL_NONE);
  GLUI_Panel* a = sim_gui->add_panel_to_panel(outer, "", GLUI_PANEL_EMBOSSED);
  GLUI_Spinner* bus = sim_gui->add_spinner_to_panel(a, "Bus:", GLUI_SPINNER_INT, &sim_bus, 0, sim_cb);
  bus->set_int_limits(1, 176, GLUI_LIMIT_WRAP);
  // At this speed a held arrow repeats every 1.6 seconds, and a drag needs 40 pixels to move one
  // bus.
  bus->set_speed(0.05f);
  // Set again once the limits are in place, because the starting value 0 lies outside 1 to 176.
  // The generation spinner below does the same with its 2000.
  bus->set_int_val(sim_bus);
  GLUI_Spinner* gen =
      sim_gui->add_spinner_to_panel(a, "Bus Generation:", GLUI_SPINNER_FLOAT, &sim_gen, 1, sim_cb);
  gen->set_float_limits(-500, 1000, GLUI_LIMIT_WRAP);
  gen->set_speed(0.05f);
  gen->set_float_val(sim_gen);
  GLUI_Panel* b = sim_gui->add_panel_to_panel(outer, "", GLUI_PANEL_EMBOSSED);
  sim_gui->add_button_to_panel(b, "Undo", 9, sim_cb);
  sim_gui->add_column_to_panel(b, 0);
  sim_gui->add_button_to_panel(b, "Simulate", 3, sim_cb);
}

// ---------------------------------------------------------------- layout report and commands

void poll_commands(int) {
  struct pollfd pfd = {0, POLLIN, 0};
  // Keeps an unfinished line between calls: after "hour 5\nna" arrives, the hour command runs and
  // "na" waits for the rest.
  static std::string pending;
  // A zero timeout makes poll return at once, so waiting for commands never holds up the GLUT
  // loop.
  while (poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN)) {
    char buf[256];
    ssize_t n = read(0, buf, sizeof buf);
    // At end of input read returns 0 while poll may go on reporting the descriptor as readable;
    // without this break the loop would not end.
    if (n <= 0) break;
    pending.append(buf, (size_t)n);
  }
  size_t nl;
  while ((nl = pending.find('\n')) != std::string::npos) {
    std::string line = pending.substr(0, nl);
    pending.erase(0, nl + 1);
    // rfind with position 0 is a prefix test. Each of these prefixes is five characters long with
    // its space, hence the 5 where the argument starts.
    if (line.rfind("name ", 0) == 0) note->set_name(line.substr(5).c_str());
    else if (line.rfind("hour ", 0) == 0) hour_spinner->set_int_val(std::atoi(line.c_str() + 5));
    else if (line.rfind("live ", 0) == 0) {
      // Writes the variable behind the spinner's back and then syncs, whereas "hour" goes through
      // the control. Neither prints a "cb" line, since program changes run no callback.
      hour = std::atoi(line.c_str() + 5);
      strip->sync_live();
    } else if (line == "disable") anim_panel->disable();
    else if (line == "enable") anim_panel->enable();
    else if (line == "rects") {
      print_control_rects(strip, "main");
      print_control_rects(detail_gui, "detail");
      print_control_rects(sim_gui, "sim");
    }
    // Printed for every line, known or not, after the command has been applied, so a reader can
    // wait for it and see the resulting hour.
    std::printf("did %s (hour=%d)\n", line.c_str(), hour);
  }
  // GLUT timers fire once, so the function has to register itself again.
  glutTimerFunc(50, poll_commands, 0);
}

void announce(int) {
  print_control_rects(strip, "main");
  print_control_rects(detail_gui, "detail");
  print_control_rects(sim_gui, "sim");
  std::printf("ready\n");
}

}  // namespace

int main(int argc, char** argv) {
  // Output to a pipe is fully buffered by default, and a test reading it would wait for lines that
  // had already been printed.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);

  glutInitWindowSize(891, 523);
  glutInitWindowPosition(20, 20);
  main_window = glutCreateWindow("glui demo - main");
  glutDisplayFunc(display_black);
  // These calls apply to the current window, so they must come before the sub-window is created,
  // which makes itself current.
  GLUI_Master.set_glutReshapeFunc(reshape_main);
  GLUI_Master.set_glutKeyboardFunc(key_main);
  GLUI_Master.set_glutSpecialFunc(special_main);
  GLUI_Master.set_glutMouseFunc(mouse_main);
  chart_window = glutCreateSubWindow(main_window, 2, 2, 264, 217);
  glutDisplayFunc(display_white);
  build_strip();

  glutInitWindowSize(891, 400);
  glutInitWindowPosition(20, 576);
  detail_window = glutCreateWindow("glui demo - detail");
  glutDisplayFunc(display_white);
  GLUI_Master.set_glutKeyboardFunc(key_main);
  GLUI_Master.set_glutMouseFunc(mouse_main);
  build_detail();

  glutInitWindowSize(260, 132);
  glutInitWindowPosition(930, 20);
  sim_window = glutCreateWindow("glui demo - sim");
  glutDisplayFunc(display_black);
  build_sim();

  strip->sync_live();
  GLUI_Master.sync_live_all();
  // Comes after the limits and the syncs, so it shows what became of the starting values that lay
  // out of range.
  std::printf("start hour=%d sim_bus=%d sim_gen=%g\n", hour, sim_bus, sim_gen);
  // Delayed so that the windows can be laid out and drawn first; the rectangles reported come from
  // that layout.
  glutTimerFunc(300, announce, 0);
  glutTimerFunc(50, poll_commands, 0);
  glutMainLoop();
  return 0;
}
