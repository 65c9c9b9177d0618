// The picture key of top-level windows: the window with its sub-windows and panels, as shown.
#pragma once

#include <string>

// Saves the current top-level window (the main, detail or an evolution window) as a PNG file in
// the current folder: its own drawing with its chart and overview sub-windows (main window) and
// its visible control panels laid over it where they sit.
void save_window_picture(const std::string& stem);
