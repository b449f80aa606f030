#pragma once
// Particles: camera-facing squares (or streaks along their motion), one
// instanced draw call for all alpha-blended particles and one for all
// additive ones.
#include <vector>

#include "platform/backend/gl/gl_state.h"
#include "platform/render/render_frame.h"

namespace sortie::gl {

class Gl_Billboard_Pass {
 public:
  Gl_Billboard_Pass();
  ~Gl_Billboard_Pass();
  Gl_Billboard_Pass(const Gl_Billboard_Pass&) = delete;
  void Draw(const Render_Frame& frame, Gl_State& state);

 private:
  struct Instance {
    Vec4 positionSize;
    Vec4 colour;
    Vec4 stretchRotation;
  };
  void Draw_Batch(size_t first, size_t count, Blend blend, Gl_State& state);

  GLuint program = 0, vao = 0, instanceBuffer = 0;
  GLint additiveLocation = -1;
  std::vector<Instance> instances;
};

}  // namespace sortie::gl
