#pragma once
// The sky: one triangle over the whole screen at the far plane, drawn after
// the scene so only the pixels nothing else covered are shaded.
#include "platform/backend/gl/gl_state.h"

namespace sortie::gl {

class Gl_Sky_Pass {
 public:
  Gl_Sky_Pass();
  ~Gl_Sky_Pass();
  Gl_Sky_Pass(const Gl_Sky_Pass&) = delete;
  void Draw(Gl_State& state);

 private:
  GLuint program = 0, vao = 0, clouds = 0;
};

}  // namespace sortie::gl
