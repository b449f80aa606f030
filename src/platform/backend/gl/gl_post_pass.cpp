#include "platform/backend/gl/gl_post_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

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
const char* kVignette = R"(#version 300 es
precision highp float;
uniform vec3 uVignette;
uniform vec3 uVignetteColour;
in vec2 vUv;
out vec4 outColour;
float Vignette_Amount() {
  vec2 d = (vUv - 0.5) * vec2(uVignette.z, 1.0) * 2.0;
  float reach = length(d) / length(vec2(uVignette.z, 1.0));
  return clamp(uVignette.x * smoothstep(0.85 - uVignette.y, 1.15, reach + uVignette.x * 0.3), 0.0, 1.0);
}
)";

// Alpha blending makes mix(scene, colour, amount) of it.
const std::string kOver_Fragment = std::string(kVignette) + R"(
void main() {
  outColour = vec4(uVignetteColour, Vignette_Amount());
}
)";

}  // namespace

Gl_Post_Pass::Gl_Post_Pass() {
  over.id = Build_Program("vignette", kVertex, kOver_Fragment.c_str());
  if (over.id) {
    over.vignette = glGetUniformLocation(over.id, "uVignette");
    over.colour = glGetUniformLocation(over.id, "uVignetteColour");
  }
  glGenVertexArrays(1, &vao);
}

Gl_Post_Pass::~Gl_Post_Pass() {
  glDeleteProgram(over.id);
  glDeleteVertexArrays(1, &vao);
}

void Gl_Post_Pass::Set_Vignette(const Program& p, const Vignette& vignette, float aspect, Gl_State& state) {
  state.Use_Program(p.id);
  state.Bind_Vertex_Array(vao);
  state.Set_Depth(Depth::Off);
  state.Set_Cull(false);
  glUniform3f(p.vignette, std::clamp(vignette.intensity, 0.0f, 1.0f), std::clamp(vignette.smoothness, 0.01f, 1.0f),
              aspect);
  glUniform3f(p.colour, vignette.colour.x, vignette.colour.y, vignette.colour.z);
  state.Count_Change();
}

// The scaled copy is a blit, not a textured triangle: on a software
// rasteriser the blit's own copy loop beats running a shader per pixel
// (6.2 against 7.7 ms at 1280x720 on two cores); the vignette is then
// blended over where it shows, as at full size.
void Gl_Post_Pass::Draw(GLuint sceneFramebuffer, int sceneWidth, int sceneHeight, const Vignette& vignette,
                        float aspect, int width, int height, Gl_State& state) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
  glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, state.Framebuffer());
  state.Count_Draw(1, 1);
  if (vignette.intensity > 0) Draw_Vignette_Over(vignette, aspect, width, height, state);
}

void Gl_Post_Pass::Draw_Vignette_Over(const Vignette& vignette, float aspect, int width, int height,
                                      Gl_State& state) {
  if (!over.id) return;
  state.Set_Blend(Blend::Alpha);
  Set_Vignette(over, vignette, aspect, state);
  // The vignette is nothing in the middle of the screen: blending it there
  // would leave every pixel as it is, yet a software rasteriser pays for
  // each one. Only the bands around that middle are drawn.
  const float intensity = std::clamp(vignette.intensity, 0.0f, 1.0f);
  const float smoothness = std::clamp(vignette.smoothness, 0.01f, 1.0f);
  const float clearReach = 0.85f - smoothness - 0.3f * intensity;  // Vignette_Amount is 0 within it
  // The largest square (in the shader's d) within that reach, two pixels in for rounding.
  const float half = clearReach * std::sqrt(aspect * aspect + 1.0f) / std::sqrt(2.0f);
  const int x0 = int(std::ceil((0.5f - std::min(half / aspect, 1.0f) * 0.5f) * float(width))) + 2;
  const int x1 = int(std::floor((0.5f + std::min(half / aspect, 1.0f) * 0.5f) * float(width))) - 2;
  const int y0 = int(std::ceil((0.5f - std::min(half, 1.0f) * 0.5f) * float(height))) + 2;
  const int y1 = int(std::floor((0.5f + std::min(half, 1.0f) * 0.5f) * float(height))) - 2;
  if (clearReach <= 0 || x1 <= x0 || y1 <= y0) {
    glDrawArrays(GL_TRIANGLES, 0, 3);
    state.Count_Draw(1, 1);
    return;
  }
  const int bands[4][4] = {{0, 0, width, y0}, {0, y1, width, height - y1}, {0, y0, x0, y1 - y0}, {x1, y0, width - x1, y1 - y0}};
  glEnable(GL_SCISSOR_TEST);
  for (const auto& b : bands) {
    if (b[2] <= 0 || b[3] <= 0) continue;
    glScissor(b[0], b[1], b[2], b[3]);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    state.Count_Draw(1, 1);
  }
  glDisable(GL_SCISSOR_TEST);
  state.Count_Change();
}

}  // namespace sortie::gl
