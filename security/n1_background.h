// The day's N-1 kept in step without holding up the viewer: where the work would take longer than
// about half a second (large networks), it runs on a thread of its own while the views show the
// base loading of the hours not yet screened and the progress; smaller work runs at once, as
// n1_update does. What changes the state starts it (start-up, a what-if, "Undo", and the poll that
// collects a finished screening), never a redraw: views only read the results.
//
// A what-if does not throw away a running whole screening (its hours' kept candidates serve the
// what-if's hour next); hours screened again from kept candidates are cancelled and started anew
// by a newer what-if, and a new network cancels everything.
//
// Main thread only, except the screening itself.
#pragma once

#include <string>
#include <vector>

// Brings the results in step, or starts the background work that will. For commands: it also
// tries again after a failure. Cheap when nothing changed.
void n1_keep_up();

// True while background work runs (its results not yet stored).
bool n1_screening();

// The hours the running work covers (none when none runs).
std::vector<int> n1_screening_hours();

// How far the running work is, 0..100, as the legend shows it.
int n1_progress_percent();

// Stores finished background work and starts more if hours are still stale (not after a
// failure). True when the results or the progress shown changed (the N-1 views need a redraw).
bool n1_collect();

// Why the last screening failed ("out of memory"); empty when it did not. The hours it was for
// show their base loading until a command (n1_keep_up) tries again.
const std::string& n1_failure();

// Changes whenever the shown N-1 results, the progress shown or the failure change (for kept
// pictures).
unsigned n1_shown_stamp();

// Called (main thread) each time background work starts, so that the caller polls n1_collect
// until n1_screening is false.
void n1_on_background_start(void (*started)());

// Cancels running work and waits for its thread (before the tables go away).
void n1_stop_background();

// Work estimated to take longer than this many units runs in the background (about a nanosecond
// each here); tests lower it to run small networks in the background.
extern double n1_background_work;
