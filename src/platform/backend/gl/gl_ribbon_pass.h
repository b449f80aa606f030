#pragma once
// Trails: the ribbons the engine side built facing the camera, all of one
// blend in a single draw call.
#include "platform/backend/gl/gl_state.h"
#include "platform/render/render_frame.h"

namespace sortie::gl {

class Gl_Ribbon_Pass {
 public:
  Gl_Ribbon_Pass();
  ~Gl_Ribbon_Pass();
  Gl_Ribbon_Pass(const Gl_Ribbon_Pass&) = delete;
  void Draw(const Render_Frame& frame, Gl_State& state);

 private:
  void Draw_Batch(const Ribbon_Batch& batch, Blend blend, Gl_State& state);
  GLuint program = 0, vao = 0, vertexBuffer = 0, indexBuffer = 0;
};

}  // namespace sortie::gl
