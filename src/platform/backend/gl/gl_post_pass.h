#pragma once
// Puts the offscreen 3D picture onto the window, scaled up, and blends the
// vignette over it; or, when the scene is drawn at the window's size, lays the
// vignette over it alone.
#include "platform/backend/gl/gl_state.h"
#include "platform/render/post_processing.h"

namespace sortie::gl {

class Gl_Post_Pass {
 public:
  Gl_Post_Pass();
  ~Gl_Post_Pass();
  Gl_Post_Pass(const Gl_Post_Pass&) = delete;
  void Draw(GLuint sceneFramebuffer, int sceneWidth, int sceneHeight, const Vignette& vignette, float aspect,
            int width, int height, Gl_State& state);
  // Blends the vignette over what the bound framebuffer holds: the same
  // picture as Draw gives, without an offscreen copy of the scene.
  void Draw_Vignette_Over(const Vignette& vignette, float aspect, int width, int height, Gl_State& state);

 private:
  struct Program {
    GLuint id = 0;
    GLint vignette = -1, colour = -1;
  };
  void Set_Vignette(const Program& p, const Vignette& vignette, float aspect, Gl_State& state);

  Program over;
  GLuint vao = 0;
};

}  // namespace sortie::gl
