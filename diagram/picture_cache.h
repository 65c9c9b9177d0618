// A diagram redraw shows the window's last picture again while nothing it is drawn from changed.
//
// The redraw rule, in one place:
//   - a redraw draws everything when the scene key changed since the window's last picture, and
//     keeps the result; otherwise it copies the kept picture back (a few milliseconds);
//   - the scene key covers the network tables, the hourly loadings, the view state the diagrams
//     read (hour, mode, level, selection, bus numbers, zoom), the colours, the window's viewport,
//     matrices and visible rectangle, and a generation that invalidate_diagrams() advances;
//   - anything else a diagram starts to draw from (a new view or overlay switch, results kept
//     elsewhere) joins the key with picture_depends_on() once at start-up, or calls
//     invalidate_diagrams() whenever it changes;
//   - windows are redrawn only when an event posts a redisplay (the idle viewer sleeps):
//     request_redraw() in ui/view.h invalidates and redisplays every view at once.
// Only plain rendering is cached: a feedback capture (the diagram tests read shapes so) always
// draws. Picking draws nothing: it looks the lines up in diagram/branch_index.h.
#pragma once

#include <cstddef>

// Call first in a diagram's drawing function: true when the kept picture is now on the screen
// and nothing more needs drawing; false when the caller draws and then calls keep_picture().
bool replay_picture(int diagram);

// Keeps what the viewport now shows as the current window's picture (after replay_picture
// returned false).
void keep_picture(int diagram);

// Every diagram draws afresh at its next redraw.
void invalidate_diagrams();

// The bytes at data (a global that lives as long as the program) join the scene key: a change
// there makes the next redraw draw afresh. Register once; registering again changes nothing.
void picture_depends_on(const void* data, std::size_t bytes);

// Off: every redraw draws everything, as before the cache (benchmarks, equality tests).
void set_picture_caching(bool on);
bool picture_caching();

// Which diagram a picture belongs to (part of the key).
enum { PICTURE_OVERVIEW = 1, PICTURE_DETAIL = 2 };
