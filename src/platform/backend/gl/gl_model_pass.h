#pragma once
// Lit models. Every object's placement, colour and glow travel as instance
// attributes; each run of objects sharing a mesh is one instanced draw call,
// and between calls only the instance offset moves (no uniform changes).
#include <vector>

#include "platform/backend/gl/gl_mesh_store.h"
#include "platform/backend/gl/gl_state.h"
#include "platform/render/render_frame.h"

namespace sortie::gl {

class Gl_Model_Pass {
 public:
  explicit Gl_Model_Pass(Gl_Mesh_Store& store);
  ~Gl_Model_Pass();
  Gl_Model_Pass(const Gl_Model_Pass&) = delete;

  // Uploads the instance data of both lists; once a frame, before drawing.
  void Prepare(const Render_Frame& frame, Gl_State& state);
  void Draw_Opaque(Gl_State& state);
  void Draw_Transparent(Gl_State& state);

 private:
  struct Instance {
    Vec4 row0, row1, row2;  // the affine world matrix, row by row
    Vec4 colour;
    Vec4 emission;
  };
  struct Run {
    Gl_Mesh_Store::Range range;
    size_t firstInstance;
    int instanceCount;
  };
  void Build_Runs(const std::vector<Mesh_Draw>& draws, std::vector<Run>& runs);
  void Draw_Runs(const std::vector<Run>& runs, Gl_State& state);

  Gl_Mesh_Store& store;
  GLuint program = 0, vao = 0, instanceBuffer = 0;
  uint32_t attachedGeneration = ~0u;
  std::vector<Instance> instances;
  std::vector<Run> opaqueRuns, transparentRuns;
};

}  // namespace sortie::gl
