/*
 * Uploads the frame's ready-made ribbon triangles and draws them in at most two calls, one alpha
 * blended and one additive. Draw sets the state both batches share, then Draw_Batch refills the
 * same two buffers for each. The vertex array set up in the constructor ties those buffers to the
 * shader inputs, so it must be bound before Draw_Batch runs.
 */
#include "platform/backend/gl/gl_ribbon_pass.h"

#include <string>

#include "platform/backend/gl/gl_frame_block.h"
#include "platform/backend/gl/gl_program.h"

namespace sortie::gl {
namespace {

// In an indexed draw gl_VertexID is the index value, so a pair must start at an even place in the
// vertex buffer: vertices 6 and 7 get -1 and +1.
const std::string kVertex = std::string("#version 300 es\n") + kFrame_Block_Source + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
out vec4 vColour;
out float vAcross;
void main() {
  vColour = aColour;
  vColour.a *= 1.0 - Fog_Factor(distance(aPosition, cameraPosition.xyz));
  // Vertices come in pairs, one on each edge of the ribbon.
  vAcross = float(gl_VertexID & 1) * 2.0 - 1.0;
  gl_Position = viewProjection * vec4(aPosition, 1.0);
}
)";

const std::string kFragment = std::string("#version 300 es\nprecision highp float;\n") + kFrame_Block_Source + R"(
in vec4 vColour;
in float vAcross;
out vec4 outColour;
void main() {
  // Bright along the middle, soft at the edges.
  float core = 1.0 - vAcross * vAcross;
  outColour = vec4(vColour.rgb, vColour.a * core);
}
)";

}  // namespace

Gl_Ribbon_Pass::Gl_Ribbon_Pass() {
  program = Build_Program("trails", kVertex.c_str(), kFragment.c_str());
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Ribbon_Vertex), (void*)offsetof(Ribbon_Vertex, position));
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Ribbon_Vertex), (void*)offsetof(Ribbon_Vertex, colour));
  glGenBuffers(1, &indexBuffer);
  // This binding is stored in the vertex array, so Draw_Batch can fill the index buffer without
  // binding it again.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBindVertexArray(0);
}

Gl_Ribbon_Pass::~Gl_Ribbon_Pass() {
  glDeleteProgram(program);
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
}

void Gl_Ribbon_Pass::Draw_Batch(const Ribbon_Batch& batch, Blend blend, Gl_State& state) {
  if (batch.indices.empty()) return;
  state.Set_Blend(blend);
  // Unlike the index buffer, this binding is not part of the vertex array and may have changed
  // since the last draw.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch.vertices.size() * sizeof(Ribbon_Vertex)), batch.vertices.data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indices.size() * 4), batch.indices.data(), GL_STREAM_DRAW);
  state.Count_Upload();
  glDrawElements(GL_TRIANGLES, GLsizei(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
  state.Count_Draw(int64_t(batch.indices.size() / 3), 1);
}

void Gl_Ribbon_Pass::Draw(const Render_Frame& frame, Gl_State& state) {
  if (!program || (frame.additiveRibbons.indices.empty() && frame.alphaRibbons.indices.empty())) return;
  state.Use_Program(program);
  state.Bind_Vertex_Array(vao);
  state.Set_Depth(Depth::Test);
  state.Set_Cull(false);
  // Alpha ribbons go first, so the additive ones add their light on top instead of being covered.
  Draw_Batch(frame.alphaRibbons, Blend::Alpha, state);
  Draw_Batch(frame.additiveRibbons, Blend::Additive, state);
}

}  // namespace sortie::gl
