#pragma once
// An offscreen picture with its depth buffer: the 3D scene is drawn here at
// the render scale, then scaled up onto the window.
#include "platform/backend/gl/gl_api.h"

namespace sortie::gl {

class Gl_Render_Target {
 public:
  Gl_Render_Target() = default;
  ~Gl_Render_Target();
  Gl_Render_Target(const Gl_Render_Target&) = delete;

  // (Re)creates the buffers when the size changed; false if GL refused them.
  bool Ensure(int width, int height);
  GLuint Framebuffer() const { return framebuffer; }
  GLuint Texture() const { return colour; }
  int Width() const { return width; }
  int Height() const { return height; }

 private:
  void Release();
  GLuint framebuffer = 0, colour = 0, depth = 0;
  int width = 0, height = 0;
  bool complete = false;
};

}  // namespace sortie::gl
