// The viewer measures how soon it answers. With GRIDDAY_LATENCY_LOG=FILE it appends one line per
// input event to FILE, "<action> <ms>": from the event's arrival to the end of the last frame that
// shows its effect, glFinish included (bench/app/key_latency.sh reports from it). Without the
// variable every call here returns at once.
//
// Actions: key:<name> ("key:n", "key:Right", "key:Escape"), wheel, click, pick, row.
//
// An event is done once every window it awaits (one it opened or showed) has drawn and no view has
// drawn for a moment (windows exposed by the window system draw a pass or two later); its time
// ends with the last view frame. Control panels' frames count only where awaited. An event that
// drew nothing gets no line.
//
//   latency_input, latency_input_at   an event arrived (now, or at a time the control layer saw it)
//   latency_await                     the event's effect includes this window's next frame
//   latency_frame_presented           a window's frame was presented (present_window calls it)
//   latency_panel_window              the control layer names its panels' windows
//   key_action, special_key_action    the action names of keys
#pragma once

#include <string>

// True when GRIDDAY_LATENCY_LOG names a file (read once).
bool latency_logging();

// Milliseconds of the steady clock, the time base of every arrival.
double latency_now_ms();

// An empty action (a modifier key alone) is not logged.
void latency_input(const std::string& action);
void latency_input_at(const std::string& action, double arrival_ms);

// The latest event's effect includes window `window`'s next frame (0: nothing).
void latency_await(int window);

// The current window's frame has been handed to the screen: waits for it (glFinish) when an event
// is waiting for its frames, and notes the time.
void latency_frame_presented();

// Window `window` is a control panel's (or is no longer one): its frames alone end no event.
void latency_panel_window(int window, bool is_panel);

// "key:n" for a character key, "key:Right" for GLUT's special key codes ("" for a modifier).
std::string key_action(unsigned char key);
std::string special_key_action(int key);
