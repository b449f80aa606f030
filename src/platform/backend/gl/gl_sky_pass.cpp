#include "platform/backend/gl/gl_sky_pass.h"

#include <string>

#include "platform/backend/gl/gl_frame_block.h"
#include "platform/backend/gl/gl_program.h"

namespace sortie::gl {
namespace {

const std::string kVertex = std::string("#version 300 es\n") + kFrame_Block_Source + R"(
out vec3 vRay;
void main() {
  // One triangle that covers the screen, made from the vertex number alone.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = skyRays * vec4(corner, 1.0, 1.0);
  vRay = far.xyz / far.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const std::string kFragment = std::string("#version 300 es\nprecision highp float;\n") + kFrame_Block_Source + R"(
in vec3 vRay;
out vec4 outColour;
void main() {
  vec3 dir = normalize(vRay);
  vec3 colour = Sky_Colour(dir);
  // A bright disc for the sun itself.
  float sun = dot(dir, -sunDirection.xyz);
  colour += sunColour.rgb * smoothstep(0.9994, 0.9997, sun) * 1.5;
  // Below the horizon the haze of the fog (the sea normally covers it).
  colour = mix(colour, fog.rgb, smoothstep(0.02, -0.02, dir.y));
  outColour = vec4(colour, 1.0);
}
)";

}  // namespace

Gl_Sky_Pass::Gl_Sky_Pass() {
  program = Build_Program("sky", kVertex.c_str(), kFragment.c_str());
  glGenVertexArrays(1, &vao);
}

Gl_Sky_Pass::~Gl_Sky_Pass() {
  glDeleteProgram(program);
  glDeleteVertexArrays(1, &vao);
}

void Gl_Sky_Pass::Draw(Gl_State& state) {
  if (!program) return;
  state.Use_Program(program);
  state.Bind_Vertex_Array(vao);
  state.Set_Blend(Blend::Off);
  state.Set_Depth(Depth::Test_Far);
  state.Set_Cull(false);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  state.Count_Draw(1, 1);
}

}  // namespace sortie::gl
