/*
 * Collects coloured faces in one growing mesh. Boxes and lofts are split into quads and triangles,
 * turned outward while still in the caller's coordinates, then moved by the placement in Triangle
 * and stored by Emit with three new vertices each. Build hands a copy to Share_Mesh, so the
 * builder can go on adding faces afterwards.
 */
#include "platform/render/mesh_builder.h"

#include <cmath>

namespace sortie {
namespace {
Vec3 Centroid(const std::vector<Vec3>& points) {
  Vec3 sum(0);
  for (const Vec3& p : points) sum += p;
  return points.empty() ? sum : sum / float(points.size());
}
}  // namespace

Mesh_Builder::Mesh_Builder(std::string name) { mesh.name = std::move(name); }

void Mesh_Builder::Emit(Vec3 a, Vec3 b, Vec3 c, Vec4 colour) {
  const Vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  if (length < 1e-10f) return;  // a sliver with no area shows nothing
  const Vec3 normal = n / length;
  for (const Vec3& p : {a, b, c}) {
    mesh.indices.push_back(uint32_t(mesh.positions.size()));
    mesh.positions.push_back(p);
    mesh.normals.push_back(normal);
    mesh.colours.push_back(colour);
  }
}

void Mesh_Builder::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec4 colour) { Emit(Place(a), Place(b), Place(c), colour); }

void Mesh_Builder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 colour) {
  // Both halves share the diagonal a-c, so the corners must be listed around the outline, not
  // crosswise.
  Triangle(a, b, c, colour);
  Triangle(a, c, d, colour);
}

void Mesh_Builder::Triangle_Outward(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Vec4 colour) {
  // A negative dot product means the normal points toward `inside`; swapping two corners reverses
  // it. `inside` is in the same unplaced coordinates as the corners.
  if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0) std::swap(b, c);
  Triangle(a, b, c, colour);
}

void Mesh_Builder::Quad_Outward(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, Vec4 colour) {
  const Vec3 centre = (a + b + c + d) * 0.25f;
  // Adding both halves' normals still gives a direction when one half has no area. Swapping b and
  // d reverses the turn but keeps the diagonal a-c.
  if (glm::dot(glm::cross(b - a, c - a) + glm::cross(c - a, d - a), centre - inside) < 0) {
    std::swap(b, d);
  }
  Quad(a, b, c, d, colour);
}

void Mesh_Builder::Loft(const std::vector<std::vector<Vec3>>& rings, const Face_Colour& colour, bool capFirst,
                        bool capLast) {
  if (rings.size() < 2) return;
  const size_t corners = rings[0].size();
  // Unequal rings, or rings under three corners, add nothing at all, since corner j must have a
  // partner on the next ring.
  for (const auto& r : rings)
    if (r.size() != corners || corners < 3) return;
  const int bands = int(rings.size()) - 1;
  for (int i = 0; i < bands; ++i) {
    const Vec3 axis = (Centroid(rings[size_t(i)]) + Centroid(rings[size_t(i) + 1])) * 0.5f;
    for (size_t j = 0; j < corners; ++j) {
      const size_t k = (j + 1) % corners;
      const Vec3 a = rings[size_t(i)][j], b = rings[size_t(i)][k];
      const Vec3 c = rings[size_t(i) + 1][k], d = rings[size_t(i) + 1][j];
      const Vec3 centre = (a + b + c + d) * 0.25f;
      // The cross product of the diagonals works even where one edge has shrunk to a point; its
      // sign is settled by the next line.
      Vec3 n = glm::cross(c - a, b - d);
      if (glm::dot(n, centre - axis) < 0) n = -n;
      const float length = glm::length(n);
      const Vec4 col = colour(i, int(j), centre, length > 1e-12f ? n / length : Vec3(0, 1, 0));
      // Two triangles, each turned outward on its own: a ring that narrows
      // to a point leaves one of them without area, and it is skipped.
      Triangle_Outward(a, b, c, axis, col);
      Triangle_Outward(a, c, d, axis, col);
    }
  }
  auto cap = [&](const std::vector<Vec3>& ring, const Vec3& beyond, int band) {
    const Vec3 centre = Centroid(ring);
    const Vec3 outward = glm::normalize(centre - beyond);
    const Vec4 col = colour(band, 0, centre, outward);
    for (size_t j = 0; j < corners; ++j) Triangle_Outward(centre, ring[j], ring[(j + 1) % corners], beyond, col);
  };
  // With 4 rings the sides are bands 0 to 2 and the caps -1 and 3.
  if (capFirst) cap(rings.front(), Centroid(rings[1]), -1);
  if (capLast) cap(rings.back(), Centroid(rings[rings.size() - 2]), bands);
}

void Mesh_Builder::Box(Vec3 c, Vec3 s, Vec4 colour) {
  const Vec3 h = s * 0.5f;
  Vec3 p[8];
  // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is (+x, -y, +z).
  for (int i = 0; i < 8; ++i) p[i] = c + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
  for (const auto& f : faces) Quad_Outward(p[f[0]], p[f[1]], p[f[2]], p[f[3]], c, colour);
}

Mesh_Handle Mesh_Builder::Build() { return Share_Mesh(mesh); }

std::vector<Vec3> Ellipse_Ring(Vec3 centre, float halfWidth, float halfHeight, int corners) {
  std::vector<Vec3> ring;
  ring.reserve(size_t(corners));
  for (int i = 0; i < corners; ++i) {
    const float a = 6.2831853f * float(i) / float(corners);
    ring.push_back(centre + Vec3(std::sin(a) * halfWidth, std::cos(a) * halfHeight, 0));
  }
  return ring;
}

Mesh_Handle Mirrored_X(const Mesh& source, std::string name) {
  // The copy carries the source's id until Share_Mesh gives it a new one.
  Mesh m = source;
  m.name = std::move(name);
  for (Vec3& p : m.positions) p.x = -p.x;
  for (Vec3& n : m.normals) n.x = -n.x;
  // A mirror turns every face inside out; swapping two corners turns it back.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
  return Share_Mesh(std::move(m));
}

}  // namespace sortie
