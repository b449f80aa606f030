/*
 * Turns triangle lists into meshes that renderers can share. Share_Mesh is the last step: it
 * filters the indices, fills in normals and colours where their count is off, measures the bounds
 * and freezes the result behind a const handle with a new id. Flattened and Welded instead return
 * loose copies, without bounds or id, that still have to go through Share_Mesh. They and
 * Compute_Smooth_Normals look positions up by index without a check, so the indices must be in
 * range.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/log/log.h"

namespace sortie {
namespace {

// Counts from 1, so an id of 0 means the mesh was never shared.
uint64_t Next_Mesh_Id() {
  static uint64_t next = 0;
  return ++next;
}

Vec3 Face_Normal(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  // A triangle without area has no direction of its own; up stands in and avoids a division by
  // zero.
  return length > 1e-12f ? n / length : Vec3(0, 1, 0);
}

void Compute_Bounds(Mesh& mesh) {
  if (mesh.positions.empty()) return;
  Vec3 lo = mesh.positions[0], hi = lo;
  for (const Vec3& p : mesh.positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The centre is the middle of the bounding box, not the average of the points, so crowded
  // vertices do not pull it. Corners (0,0,0) and (4,2,0) give centre (2,1,0) and radius sqrt(5),
  // about 2.24.
  mesh.boundsCentre = (lo + hi) * 0.5f;
  float radius2 = 0;
  for (const Vec3& p : mesh.positions) {
    const Vec3 d = p - mesh.boundsCentre;
    radius2 = std::max(radius2, glm::dot(d, d));
  }
  mesh.boundsRadius = std::sqrt(radius2);
}

}  // namespace

void Compute_Smooth_Normals(Mesh& mesh) {
  mesh.normals.assign(mesh.positions.size(), Vec3(0));
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // Unnormalised cross products weight each face by its area.
    const Vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    mesh.normals[a] += n;
    mesh.normals[b] += n;
    mesh.normals[c] += n;
  }
  for (Vec3& n : mesh.normals) {
    const float length = glm::length(n);
    n = length > 1e-12f ? n / length : Vec3(0, 1, 0);
  }
}

Mesh Flattened(const Mesh& mesh) {
  Mesh flat;
  flat.name = mesh.name;
  flat.positions.reserve(mesh.indices.size());
  flat.normals.reserve(mesh.indices.size());
  flat.colours.reserve(mesh.indices.size());
  flat.indices.reserve(mesh.indices.size());
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 n = Face_Normal(mesh.positions[mesh.indices[i]], mesh.positions[mesh.indices[i + 1]],
                               mesh.positions[mesh.indices[i + 2]]);
    for (int k = 0; k < 3; ++k) {
      const uint32_t v = mesh.indices[i + k];
      flat.indices.push_back(uint32_t(flat.positions.size()));
      flat.positions.push_back(mesh.positions[v]);
      flat.normals.push_back(n);
      flat.colours.push_back(v < mesh.colours.size() ? mesh.colours[v] : Vec4(1));
    }
  }
  return flat;
}

Mesh Welded(const Mesh& mesh) {
  using Key = std::tuple<float, float, float, float, float, float, float>;
  std::map<Key, uint32_t> seen;
  Mesh welded;
  welded.name = mesh.name;
  std::vector<uint32_t> remap(mesh.positions.size());
  for (size_t v = 0; v < mesh.positions.size(); ++v) {
    const Vec3 p = mesh.positions[v];
    const Vec4 c = v < mesh.colours.size() ? mesh.colours[v] : Vec4(1);
    // Floats are compared exactly, so nearly equal positions stay apart. The normal is not in the
    // key, so hard edges between same-coloured faces turn smooth.
    const Key key{p.x, p.y, p.z, c.x, c.y, c.z, c.w};
    auto [it, added] = seen.try_emplace(key, uint32_t(welded.positions.size()));
    if (added) {
      welded.positions.push_back(p);
      welded.colours.push_back(c);
    }
    // Duplicates map to the first copy: a one-colour quad built flat has 6 vertices and leaves 4,
    // with indices 0,1,2,0,2,3.
    remap[v] = it->second;
  }
  welded.indices.reserve(mesh.indices.size());
  for (uint32_t i : mesh.indices) welded.indices.push_back(remap[i]);
  Compute_Smooth_Normals(welded);
  return welded;
}

Mesh_Handle Share_Mesh(Mesh mesh) {
  const size_t vertices = mesh.positions.size();
  std::vector<uint32_t> kept;
  kept.reserve(mesh.indices.size());
  size_t dropped = 0;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    if (a >= vertices || b >= vertices || c >= vertices) {
      ++dropped;
      continue;
    }
    kept.insert(kept.end(), {a, b, c});
  }
  if (dropped > 0 || mesh.indices.size() % 3 != 0) {
    Log::Error("Mesh '" + mesh.name + "': " + std::to_string(dropped) +
               " triangles refer to missing vertices and were dropped" +
               (mesh.indices.size() % 3 ? "; the index count is not a multiple of 3." : "."));
  }
  mesh.indices = std::move(kept);
  // Must follow the filtering above, because the normals are summed through the indices.
  if (mesh.normals.size() != vertices) Compute_Smooth_Normals(mesh);
  if (mesh.colours.size() != vertices) mesh.colours.resize(vertices, Vec4(1));
  Compute_Bounds(mesh);
  mesh.id = Next_Mesh_Id();
  return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace sortie
