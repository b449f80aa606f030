/*
 * Keeps a copy of GL's current switches and compares each request with it, so a repeated request
 * returns before any GL call. The copy starts at -1 or ~0u, which match no ordinary request, so
 * the first call of each setter goes through. It holds true only while switches are made through
 * these methods; code that calls GL directly must bring the copy back in line, with Forget for
 * instance.
 */
#include "platform/backend/gl/gl_state.h"

namespace sortie::gl {

void Gl_State::Use_Program(GLuint p) {
  if (p == program) return;
  glUseProgram(p);
  program = p;
  ++stats.stateChanges;
}

// Vertex input changes are cheap on the software rasteriser (they never
// reach the fragment stage), so they are counted apart.
void Gl_State::Bind_Vertex_Array(GLuint v) {
  if (v == vao) return;
  glBindVertexArray(v);
  vao = v;
  ++stats.vertexRebinds;
}

void Gl_State::Set_Blend(Blend b) {
  if (int(b) == blend) return;
  blend = int(b);
  ++stats.stateChanges;
  switch (b) {
    case Blend::Off:
      glDisable(GL_BLEND);
      return;
    case Blend::Alpha:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
    case Blend::Additive:
      glEnable(GL_BLEND);
      // The alpha factors leave the target's own alpha as it was: 0.8 stays 0.8 however much light
      // is added.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      return;
    case Blend::Premultiplied:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
  }
}

void Gl_State::Set_Depth(Depth d) {
  if (int(d) == depth) return;
  depth = int(d);
  ++stats.stateChanges;
  if (d == Depth::Off) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    return;
  }
  glEnable(GL_DEPTH_TEST);
  // A fragment at depth 1.0 over a buffer cleared to 1.0 passes GL_LEQUAL but fails GL_LESS.
  glDepthFunc(d == Depth::Test_Far ? GL_LEQUAL : GL_LESS);
  glDepthMask(d == Depth::Test_And_Write ? GL_TRUE : GL_FALSE);
}

void Gl_State::Set_Cull(bool c) {
  if (int(c) == cull) return;
  cull = int(c);
  ++stats.stateChanges;
  if (c) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

void Gl_State::Bind_Texture(GLuint t) {
  if (t == texture) return;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, t);
  texture = t;
  ++stats.stateChanges;
}

void Gl_State::Bind_Framebuffer(GLuint f, int width, int height) {
  if (f != framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, f);
    framebuffer = f;
    ++stats.stateChanges;
  }
  if (width != viewportWidth || height != viewportHeight) {
    glViewport(0, 0, width, height);
    viewportWidth = width;
    viewportHeight = height;
  }
}

// The frame's counts go back to zero along with the remembered switches.
void Gl_State::Forget() { *this = Gl_State{}; }

}  // namespace sortie::gl
