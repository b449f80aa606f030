#pragma once
// Triangle meshes: positions, normals, vertex colours and indices. A mesh is
// built once and then shared, read-only, by every renderer that shows it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/types.h"

namespace sortie {

struct Mesh {
  std::string name;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;   // one per position
  std::vector<Vec4> colours;   // one per position, 0..1
  std::vector<uint32_t> indices;  // three per triangle; a front face turns clockwise as seen

  // Filled by Share_Mesh: the sphere around every position.
  Vec3 boundsCentre{0};
  float boundsRadius = 0;

  size_t Triangle_Count() const { return indices.size() / 3; }
  // A number that no other shared mesh carries (the renderer's cache key).
  uint64_t Id() const { return id; }

 private:
  friend std::shared_ptr<const Mesh> Share_Mesh(Mesh mesh);
  uint64_t id = 0;
};

using Mesh_Handle = std::shared_ptr<const Mesh>;

// Checks and seals a mesh for sharing: missing normals are computed, missing
// colours are white, triangles with an index past the vertices are dropped
// with an error line naming the mesh (they would read outside the buffers).
Mesh_Handle Share_Mesh(Mesh mesh);

// Normals averaged over the triangles that share each vertex (smooth shading).
void Compute_Smooth_Normals(Mesh& mesh);
// Every triangle gets vertices of its own with the face's normal (flat shading).
Mesh Flattened(const Mesh& mesh);
// Vertices at the same place with the same colour are merged and their
// normals averaged (smooth shading of a mesh that was built flat).
Mesh Welded(const Mesh& mesh);

}  // namespace sortie
