#pragma once
// Puts the offscreen 3D picture onto the window, scaled up, with the vignette.
#include "platform/backend/gl/gl_state.h"
#include "platform/render/post_processing.h"

namespace sortie::gl {

class Gl_Post_Pass {
 public:
  Gl_Post_Pass();
  ~Gl_Post_Pass();
  Gl_Post_Pass(const Gl_Post_Pass&) = delete;
  void Draw(GLuint sceneTexture, const Vignette& vignette, float aspect, Gl_State& state);

 private:
  GLuint program = 0, vao = 0;
  GLint vignetteLocation = -1, colourLocation = -1;
};

}  // namespace sortie::gl
