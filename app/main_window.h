// The main window with its three sub-windows (demand chart, loading chart, overview diagram).
#pragma once

// Opens MainWindow titled main_title and SubWindow1..3 inside it, each with its initialisation
// and callbacks, then sets the idle callback. GLUT must be started; the control strip comes after.
void create_main_windows();
