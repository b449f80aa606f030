#pragma once
// The sea: a disc of water around the camera out to the horizon, dense near
// the eye and coarse far away, moved along with the camera so it never ends.
#include "platform/backend/gl/gl_state.h"
#include "platform/render/render_frame.h"

namespace sortie::gl {

class Gl_Sea_Pass {
 public:
  Gl_Sea_Pass();
  ~Gl_Sea_Pass();
  Gl_Sea_Pass(const Gl_Sea_Pass&) = delete;

  void Draw(const Render_Frame& frame, Gl_State& state);

  static constexpr float kRadius = 9000;  // metres of water around the camera: past every camera's far plane

 private:
  struct Program {
    GLuint id = 0;
    GLint sea = -1;  // uniform vec4[4]
  };
  Program simple, high;
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0, waveMap = 0;
  int indexCount = 0;
};

}  // namespace sortie::gl
