/*
 * Turns the frame's two particle lists into at most two instanced draws that share one buffer.
 * Draw packs the alpha list and then the additive list into instances, uploads them in one go, and
 * has Draw_Batch draw each part with its own blend mode. The vertex shader makes the corners
 * itself, so the buffer holds only per-particle data.
 */
#include "platform/backend/gl/gl_billboard_pass.h"

#include <string>

#include "platform/backend/gl/gl_frame_block.h"
#include "platform/backend/gl/gl_program.h"

namespace sortie::gl {
namespace {

// gl_VertexID 0 to 3 gives the corners (-1,-1), (1,-1), (-1,1) and (1,1), the order a triangle
// strip needs. Size is a full width and stretch a full length: size 2 with a stretch of length 4
// makes a streak 4 long and 2 wide. A streak ignores the rotation, which is in degrees.
const std::string kVertex = std::string("#version 300 es\n") + kFrame_Block_Source + R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColour;
layout(location = 2) in vec4 iStretchRotation;
out vec4 vColour;
out vec2 vCorner;
out float vFog;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  vec3 centre = iPositionSize.xyz;
  float half_size = iPositionSize.w * 0.5;
  vec3 world;
  vec3 stretch = iStretchRotation.xyz;
  if (dot(stretch, stretch) > 1e-8) {
    // A streak: long along the motion, as wide as the particle, turned to the eye.
    vec3 side = cross(stretch, centre - cameraPosition.xyz);
    float sideLength = length(side);
    side = sideLength > 1e-6 ? side / sideLength : cameraRight.xyz;
    world = centre + stretch * (corner.y * 0.5) + side * (corner.x * half_size);
  } else {
    float a = radians(iStretchRotation.w);
    float c = cos(a), s = sin(a);
    vec2 turned = vec2(corner.x * c - corner.y * s, corner.x * s + corner.y * c);
    world = centre + (cameraRight.xyz * turned.x + cameraUp.xyz * turned.y) * half_size;
  }
  vColour = iColour;
  vCorner = corner;
  vFog = Fog_Factor(distance(centre, cameraPosition.xyz));
  gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// A soft round puff; no texture to bind. Additive light fades out in fog,
// blended smoke takes on the fog colour.
const std::string kFragment = std::string("#version 300 es\nprecision highp float;\n") + kFrame_Block_Source + R"(
uniform float uAdditive;
in vec4 vColour;
in vec2 vCorner;
in float vFog;
out vec4 outColour;
void main() {
  float r = length(vCorner);
  float alpha = vColour.a * (1.0 - smoothstep(0.35, 1.0, r));
  if (alpha <= 0.002) discard;
  vec3 colour = mix(vColour.rgb, fog.rgb, vFog * (1.0 - uAdditive));
  outColour = vec4(colour, alpha * (1.0 - vFog * uAdditive));
}
)";

}  // namespace

Gl_Billboard_Pass::Gl_Billboard_Pass() {
  program = Build_Program("particles", kVertex.c_str(), kFragment.c_str());
  if (program) additiveLocation = glGetUniformLocation(program, "uAdditive");
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &instanceBuffer);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Divisor 1 advances an attribute once per particle, not once per corner. The vertex array
  // remembers this, so Draw_Batch only has to set the pointers.
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

Gl_Billboard_Pass::~Gl_Billboard_Pass() {
  glDeleteProgram(program);
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &instanceBuffer);
}

// Expects Draw to have bound the program, the vertex array and the instance buffer. ES 3.0 draws
// have no first-instance argument, so the attribute pointers are moved instead: with 100 alpha
// particles of 48 bytes each, the additive batch starts at byte 4800.
void Gl_Billboard_Pass::Draw_Batch(size_t first, size_t count, Blend blend, Gl_State& state) {
  if (count == 0) return;
  state.Set_Blend(blend);
  glUniform1f(additiveLocation, blend == Blend::Additive ? 1.0f : 0.0f);
  state.Count_Change();
  const size_t base = first * sizeof(Instance);
  for (GLuint i = 0; i < 3; ++i)
    glVertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + i * sizeof(Vec4)));
  state.Count_Vertex_Rebind();
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, GLsizei(count));
  // Each particle is a strip of four corners, hence two triangles.
  state.Count_Draw(int64_t(count) * 2, int(count));
}

void Gl_Billboard_Pass::Draw(const Render_Frame& frame, Gl_State& state) {
  const size_t alphaCount = frame.alphaBillboards.size(), additiveCount = frame.additiveBillboards.size();
  if (!program || alphaCount + additiveCount == 0) return;
  instances.clear();
  // The order must match the Draw_Batch calls below, which take the first alphaCount instances as
  // alpha and the rest as additive.
  for (const auto* list : {&frame.alphaBillboards, &frame.additiveBillboards})
    for (const Billboard& b : *list) instances.push_back({Vec4(b.position, b.size), b.colour, Vec4(b.stretch, b.rotation)});
  state.Use_Program(program);
  state.Bind_Vertex_Array(vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
  state.Count_Upload();
  state.Set_Depth(Depth::Test);
  state.Set_Cull(false);
  Draw_Batch(0, alphaCount, Blend::Alpha, state);
  Draw_Batch(alphaCount, additiveCount, Blend::Additive, state);
}

}  // namespace sortie::gl
