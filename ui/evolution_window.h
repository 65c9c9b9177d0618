// "Branch Load Evolution" windows: one per picked branch, each keeping its own branch and panel
// (ui/evolution_panels.h lists them).
#pragma once

// Builds an evolution window for branch b (0 <= b < branch_num; one without a capacity shows its
// flows alone), or shows and raises the one already open for it; either way it becomes the newest
// window.
void open_evolution_window(int b);

// Closes the evolution window `win` for good (window and panel are released); an unknown id
// closes the newest one.
void close_evolution_window(int win);

// The callbacks every evolution window gets: they act for the window that is current.
void evolution_display();
void evolution_reshape(int w, int h);
void evolution_mouse(int button, int state, int x, int y);
void evolution_keyboard(unsigned char key, int x, int y);  // "p": a picture of the window
// Its panel's controls: "Hour" (CB_HOUR) and "Close" (CB_CLOSE_EVOLUTION).
void evolution_control(int id);
