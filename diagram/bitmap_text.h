// Bitmap text drawn as the rectangles of its lit pixels: the same pixels as glBitmap, without
// the software renderer's cost of switching between bitmaps and geometry for every string.
#pragma once

// Draws text with a GLUT bitmap font at the current raster position, which glRasterPos has
// just set from the current colour, and advances the raster position as glutBitmapCharacter
// does. False, having drawn nothing, where the rectangles could differ from the bitmaps (picking
// or feedback, depth or texturing on, a view that is not plain 2-D, the text reaching past the
// viewport, a font whose glyphs could not be read): the caller draws the bitmaps then.
bool draw_text_as_rectangles(const char* text, void* font);
