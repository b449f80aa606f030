#pragma once
// The sky: one triangle over the whole screen at the far plane, drawn after
// the scene so only the pixels nothing else covered are shaded, and cut to
// the rows above the sea's far edge.
#include "platform/backend/gl/gl_state.h"

namespace sortie::gl {

class Gl_Sky_Pass {
 public:
  Gl_Sky_Pass();
  ~Gl_Sky_Pass();
  Gl_Sky_Pass(const Gl_Sky_Pass&) = delete;
  // Rows from `firstRow` (0 at the bottom) to the top of a target of
  // `width` x `height`.
  void Draw(int firstRow, int width, int height, Gl_State& state);

 private:
  GLuint program = 0, vao = 0, clouds = 0;
};

}  // namespace sortie::gl
