// Where the mouse pointer lies in the drawing units of the current window.
#pragma once

// Window pixel (x, y) as GLUT reports it (y counted down from the top) through the current
// viewport and matrices. False, with *wx and *wy untouched, when the projection cannot be inverted.
bool pointer_position(int x, int y, double* wx, double* wy);
