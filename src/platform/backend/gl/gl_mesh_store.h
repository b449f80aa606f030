#pragma once
// Every mesh the scene shows lives in one vertex buffer and one index buffer,
// so all models share a single vertex array and switching from one mesh to
// the next is only a different range of indices.
#include <cstdint>
#include <unordered_map>

#include "platform/backend/gl/gl_api.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace sortie::gl {

// Attribute locations of model vertices.
inline constexpr GLuint kModel_Position = 0, kModel_Normal = 1, kModel_Colour = 2;

class Gl_Mesh_Store {
 public:
  struct Range {
    uint32_t firstIndex = 0;  // in the index buffer
    uint32_t indexCount = 0;
  };

  Gl_Mesh_Store();
  ~Gl_Mesh_Store();
  Gl_Mesh_Store(const Gl_Mesh_Store&) = delete;

  // The mesh's indices for that shading, uploaded on first use.
  Range Find_Or_Add(const Mesh& mesh, Shading shading);
  // Binds the shared buffers into the vertex array that is bound now.
  void Attach_To_Bound_Vertex_Array() const;
  // Forgets every mesh (when the buffers fill up with meshes no longer shown).
  void Clear();
  size_t Vertex_Count() const { return vertexCount; }
  // Changes when the buffers were replaced by bigger ones: vertex arrays
  // that hold the old ones must attach again.
  uint32_t Generation() const { return generation; }

 private:
  struct Vertex {
    float position[3];
    float normal[3];
    uint8_t colour[4];
  };
  void Grow(size_t vertices, size_t indices);

  GLuint vertexBuffer = 0, indexBuffer = 0;
  size_t vertexCount = 0, vertexCapacity = 0;
  size_t indexCount = 0, indexCapacity = 0;
  uint32_t generation = 0;
  std::unordered_map<uint64_t, Range> ranges;  // key: mesh id * 2 + shading
};

}  // namespace sortie::gl
