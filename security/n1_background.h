// The day's N-1 kept in step without holding up the viewer: where screening the stale hours
// would take longer than about half a second (large networks), it runs on a thread of its own
// while the views show the base loading of those hours and the progress; smaller screenings run
// at once, as n1_update does. A new what-if or a new network cancels a running screening and
// starts one for the hours then stale.
//
// Main thread only, except the screening itself.
#pragma once

#include <vector>

// Brings the results in step, or starts (or restarts) the background screening that will.
// Cheap when nothing changed: the views call it before every read of the results.
void n1_keep_up();

// True while a background screening runs (its results not yet stored).
bool n1_screening();

// The hours the running screening covers (none when none runs).
std::vector<int> n1_screening_hours();

// How far the running screening is, 0..100, as the legend shows it.
int n1_progress_percent();

// Stores a finished background screening and starts another if hours went stale meanwhile.
// True when the results changed (the N-1 views and charts need a redraw).
bool n1_collect();

// Changes whenever the shown N-1 results or the progress shown change (for kept pictures).
unsigned n1_shown_stamp();

// Called (main thread) each time a background screening starts, so that the caller polls
// n1_collect until n1_screening is false.
void n1_on_background_start(void (*started)());

// Cancels a running screening and waits for its thread (before the tables go away).
void n1_stop_background();

// Screenings estimated to take longer than this many units run in the background (about a
// nanosecond each here); tests lower it to run small networks in the background.
extern double n1_background_work;
