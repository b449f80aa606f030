/*
 * Keeps one framebuffer with a colour texture and a depth renderbuffer at the size last asked for.
 * Ensure returns at once while that size holds; otherwise it frees the old objects, builds new
 * ones and records whether GL accepts them. The renderer uses that answer to choose between
 * drawing offscreen and drawing straight to the window.
 */
#include "platform/backend/gl/gl_render_target.h"

#include <string>

#include "platform/log/log.h"

namespace sortie::gl {

Gl_Render_Target::~Gl_Render_Target() { Release(); }

void Gl_Render_Target::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (colour) glDeleteTextures(1, &colour);
  if (depth) glDeleteRenderbuffers(1, &depth);
  framebuffer = colour = depth = 0;
  width = height = 0;
  complete = false;
}

bool Gl_Render_Target::Ensure(int w, int h) {
  // A refused size is remembered too: asking for it again returns false without rebuilding the
  // buffers or logging the error every frame.
  if (framebuffer && w == width && h == height) return complete;
  Release();
  width = w;
  height = h;
  glGenTextures(1, &colour);
  glBindTexture(GL_TEXTURE_2D, colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Linear filtering smooths the picture as it is scaled up to the window.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Framebuffer 0 is left bound, not the one bound before, so the caller binds its target after
  // Ensure.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete)
    Log::Error("The offscreen picture of " + std::to_string(w) + "x" + std::to_string(h) +
               " could not be made; the scene is drawn at full resolution.");
  return complete;
}

}  // namespace sortie::gl
