#include "platform/backend/gl/gl_post_pass.h"

#include <algorithm>

#include "platform/backend/gl/gl_program.h"

namespace sortie::gl {
namespace {

const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uVignette: intensity, smoothness, aspect
const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform vec3 uVignette;
uniform vec3 uVignetteColour;
in vec2 vUv;
out vec4 outColour;
void main() {
  vec3 colour = texture(uScene, vUv).rgb;
  vec2 d = (vUv - 0.5) * vec2(uVignette.z, 1.0) * 2.0;
  float reach = length(d) / length(vec2(uVignette.z, 1.0));
  float amount = uVignette.x * smoothstep(0.85 - uVignette.y, 1.15, reach + uVignette.x * 0.3);
  outColour = vec4(mix(colour, uVignetteColour, clamp(amount, 0.0, 1.0)), 1.0);
}
)";

}  // namespace

Gl_Post_Pass::Gl_Post_Pass() {
  program = Build_Program("post", kVertex, kFragment);
  if (program) {
    vignetteLocation = glGetUniformLocation(program, "uVignette");
    colourLocation = glGetUniformLocation(program, "uVignetteColour");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uScene"), 0);
  }
  glGenVertexArrays(1, &vao);
}

Gl_Post_Pass::~Gl_Post_Pass() {
  glDeleteProgram(program);
  glDeleteVertexArrays(1, &vao);
}

void Gl_Post_Pass::Draw(GLuint sceneTexture, const Vignette& vignette, float aspect, Gl_State& state) {
  if (!program) return;
  state.Use_Program(program);
  state.Bind_Vertex_Array(vao);
  state.Set_Blend(Blend::Off);
  state.Set_Depth(Depth::Off);
  state.Set_Cull(false);
  state.Bind_Texture(sceneTexture);
  glUniform3f(vignetteLocation, std::clamp(vignette.intensity, 0.0f, 1.0f), std::clamp(vignette.smoothness, 0.01f, 1.0f),
              aspect);
  glUniform3f(colourLocation, vignette.colour.x, vignette.colour.y, vignette.colour.z);
  state.Count_Change();
  glDrawArrays(GL_TRIANGLES, 0, 3);
  state.Count_Draw(1, 1);
}

}  // namespace sortie::gl
