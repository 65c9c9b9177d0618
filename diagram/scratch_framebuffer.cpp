// Offscreen framebuffers for reading back what the renderer draws (glyphs, line pixels).
#define GL_GLEXT_PROTOTYPES
#include "diagram/scratch_framebuffer.h"

#include <GL/glext.h>

// Records the draw and read bindings in s before binding its own framebuffer, so that
// close_scratch_framebuffer, given the same s, can restore them. When the completeness check
// fails, the new objects already exist and are still bound, which is why closing is needed then
// too.
bool open_scratch_framebuffer(int w, int h, Scratch_Framebuffer* s) {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &s->draw_was);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &s->read_was);
  glGenFramebuffers(1, &s->fb);
  glGenRenderbuffers(1, &s->rb);
  glBindRenderbuffer(GL_RENDERBUFFER, s->rb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, s->fb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s->rb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  return true;
}

void close_scratch_framebuffer(const Scratch_Framebuffer& s) {
  // Draw and read are restored separately because they may have been different framebuffers.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(s.draw_was));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(s.read_was));
  glDeleteFramebuffers(1, &s.fb);
  glDeleteRenderbuffers(1, &s.rb);
}
