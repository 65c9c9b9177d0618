// An offscreen framebuffer to draw into and read back, whatever the window had bound kept.
#pragma once

#include <GL/gl.h>

struct Scratch_Framebuffer {
  GLuint fb = 0, rb = 0;
  GLint draw_was = 0, read_was = 0;  // the bindings to put back
};

// Makes an RGBA8 framebuffer of w x h and binds it for drawing and reading (its colour attachment
// as draw and read buffer: push GL_COLOR_BUFFER_BIT and GL_PIXEL_MODE_BIT first to keep the
// window's). False where the driver cannot make one complete: read nothing then, and still close.
bool open_scratch_framebuffer(int w, int h, Scratch_Framebuffer* s);

// Binds back what was bound before and deletes the framebuffer.
void close_scratch_framebuffer(const Scratch_Framebuffer& s);
