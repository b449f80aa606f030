/*
 * Draws the frame's opaque and transparent models as instanced runs. Prepare turns both lists into
 * one instance array plus a list of runs for each, and uploads the array; Draw_Opaque and
 * Draw_Transparent then set their render state and pass their runs to Draw_Runs. Prepare has to
 * come first in a frame, as it also adds meshes to the store and may make the store replace its
 * buffers.
 */
#include "platform/backend/gl/gl_model_pass.h"

#include <string>

#include "platform/backend/gl/gl_frame_block.h"
#include "platform/backend/gl/gl_program.h"

namespace sortie::gl {
namespace {

// These must equal the layout locations in the vertex shader and follow the mesh store's own 0 to
// 2.
constexpr GLuint kRow0 = 3, kRow1 = 4, kRow2 = 5, kInstance_Colour = 6, kEmission = 7;

// Lighting per vertex: the models are flat-shaded low-poly, so a vertex
// normal is its face's normal and per-pixel lighting would add nothing.
const std::string kVertex = std::string("#version 300 es\n") + kFrame_Block_Source + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 iRow0;
layout(location = 4) in vec4 iRow1;
layout(location = 5) in vec4 iRow2;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec4 iEmission;
out vec4 vColour;
out float vFog;
void main() {
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
  // Normals go through the cofactor matrix, which keeps them upright under
  // uneven scale; a mirrored object (negative determinant) flips them back.
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
  vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
  vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  vec3 x12 = cross(c1, c2);
  mat3 cofactor = mat3(x12, cross(c2, c0), cross(c0, c1));
  vec3 n = normalize(cofactor * aNormal) * sign(dot(c0, x12) + 1e-20);

  vec3 toSun = -sunDirection.xyz;
  float diffuse = max(dot(n, toSun), 0.0);
  vec3 ambient = mix(ambientGround.rgb, ambientSky.rgb, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(cameraPosition.xyz - world);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.25;
  float highlight = pow(max(dot(reflect(-toSun, n), toEye), 0.0), 24.0) * 0.35;
  vec3 base = aColour.rgb * iColour.rgb;
  vec3 lit = base * (ambient + sunColour.rgb * diffuse) + (ambientSky.rgb * rim + sunColour.rgb * highlight) * diffuse
             + iEmission.rgb;
  vColour = vec4(lit, aColour.a * iColour.a);
  vFog = Fog_Factor(distance(world, cameraPosition.xyz));
  gl_Position = viewProjection * vec4(world, 1.0);
}
)";

// The version line has to come first in a shader, so it is put in front of the shared frame block.
const std::string kFragment = std::string("#version 300 es\nprecision highp float;\n") + kFrame_Block_Source + R"(
in vec4 vColour;
in float vFog;
out vec4 outColour;
void main() {
  outColour = vec4(mix(vColour.rgb, fog.rgb, vFog), vColour.a);
}
)";

}  // namespace

Gl_Model_Pass::Gl_Model_Pass(Gl_Mesh_Store& s) : store(s) {
  program = Build_Program("model", kVertex.c_str(), kFragment.c_str());
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &instanceBuffer);
}

Gl_Model_Pass::~Gl_Model_Pass() {
  glDeleteProgram(program);
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &instanceBuffer);
}

// Appends to the shared instance array, so firstInstance counts across both lists. Only neighbours
// with the same mesh and shading merge, which keeps the order of the list: meshes A, A, B, A give
// three runs with 2, 1 and 1 instances.
void Gl_Model_Pass::Build_Runs(const std::vector<Mesh_Draw>& draws, std::vector<Run>& runs) {
  runs.clear();
  const Mesh* lastMesh = nullptr;
  Shading lastShading = Shading::Flat;
  for (const Mesh_Draw& d : draws) {
    // glm stores columns, so after transposing, m[0] to m[2] are the matrix's rows. The fourth row
    // of an affine matrix is always 0, 0, 0, 1 and is left out.
    const Mat4 m = glm::transpose(d.world);
    instances.push_back({m[0], m[1], m[2], d.colour, Vec4(d.emission, 0)});
    if (!runs.empty() && d.mesh == lastMesh && d.shading == lastShading) {
      ++runs.back().instanceCount;
      continue;
    }
    runs.push_back({store.Find_Or_Add(*d.mesh, d.shading), instances.size() - 1, 1});
    lastMesh = d.mesh;
    lastShading = d.shading;
  }
}

// The store may only be cleared here, before the runs are built, since runs hold index ranges that
// clearing makes invalid. Both run lists are rebuilt right after, so none from the previous frame
// survives.
void Gl_Model_Pass::Prepare(const Render_Frame& frame, Gl_State& state) {
  // A store full of meshes from scenes long gone starts over.
  if (store.Vertex_Count() > (8u << 20)) store.Clear();
  instances.clear();
  Build_Runs(frame.opaque, opaqueRuns);
  Build_Runs(frame.transparent, transparentRuns);
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
  state.Count_Upload();
}

void Gl_Model_Pass::Draw_Runs(const std::vector<Run>& runs, Gl_State& state) {
  if (runs.empty() || !program) return;
  state.Use_Program(program);
  state.Bind_Vertex_Array(vao);
  // Holds on the first draw, as attachedGeneration starts at a value the store does not have, and
  // again whenever the store has moved to bigger buffers. The vertex array would otherwise keep
  // pointing at the old ones.
  if (attachedGeneration != store.Generation()) {
    store.Attach_To_Bound_Vertex_Array();
    for (GLuint location : {kRow0, kRow1, kRow2, kInstance_Colour, kEmission}) {
      glEnableVertexAttribArray(location);
      glVertexAttribDivisor(location, 1);
    }
    attachedGeneration = store.Generation();
  }
  // Needed even when nothing was attached above: the pointers set in the loop read from whatever
  // buffer is bound here, and attaching leaves the mesh vertices bound.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (const Run& run : runs) {
    // An instance is five Vec4, 80 bytes, so a run starting at instance 10 has its rows from byte
    // 800 and its colour at byte 848.
    const size_t base = run.firstInstance * sizeof(Instance);
    const GLuint locations[] = {kRow0, kRow1, kRow2, kInstance_Colour, kEmission};
    for (int i = 0; i < 5; ++i)
      glVertexAttribPointer(locations[i], 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + size_t(i) * sizeof(Vec4)));
    state.Count_Vertex_Rebind();
    // The last pointer argument is a byte offset into the index buffer, hence 4 bytes for each
    // 32-bit index.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(run.range.indexCount), GL_UNSIGNED_INT,
                            (void*)(size_t(run.range.firstIndex) * 4), run.instanceCount);
    state.Count_Draw(int64_t(run.range.indexCount / 3) * run.instanceCount, run.instanceCount);
  }
}

void Gl_Model_Pass::Draw_Opaque(Gl_State& state) {
  state.Set_Blend(Blend::Off);
  state.Set_Depth(Depth::Test_And_Write);
  state.Set_Cull(true);
  Draw_Runs(opaqueRuns, state);
}

// Runs are drawn in the order of the frame's transparent list; nothing here sorts them, and
// blending depends on that order.
void Gl_Model_Pass::Draw_Transparent(Gl_State& state) {
  state.Set_Blend(Blend::Alpha);
  state.Set_Depth(Depth::Test);
  state.Set_Cull(true);
  Draw_Runs(transparentRuns, state);
}

}  // namespace sortie::gl
