// "Branch Load Evolution" windows: one per picked branch, each keeping its own branch and panel.
#pragma once

// Builds an evolution window for branch b (0 <= b < branch_num, positive capacity), or shows
// and raises the one already open for it; either way it becomes the newest window.
void open_evolution_window(int b);

// Closes the evolution window `win` for good (window and panel are released); an unknown id
// closes the newest one.
void close_evolution_window(int win);

// Every evolution window's "Hour" spinner and "LOAD:" line show hour h, and its chart is redrawn.
void show_hour_in_evolution_windows(int h);

// Rewrites every evolution window's LOAD line and redraws its chart (the N-1 view changed).
void refresh_evolution_windows();

// Number of evolution windows open (shown or behind others).
int evolution_window_count();

// The branch shown by evolution window `win`, -1 for a window that is not an evolution window.
int evolution_window_branch(int win);

// The callbacks every evolution window gets: they act for the window that is current.
void evolution_display();
void evolution_reshape(int w, int h);
void evolution_mouse(int button, int state, int x, int y);
void evolution_keyboard(unsigned char key, int x, int y);  // "p": a picture of the window
