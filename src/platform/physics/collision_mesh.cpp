/*
 * Filters a triangle list and builds what queries on it need: distinct points, bounds and a tree
 * of boxes. The constructor drops bad triangles first, because Build and Build_Node read vertices
 * through the indices unchecked. Build then numbers the triangles in an order array, which
 * Build_Node partitions in place, so that each leaf is a contiguous run of it. The triangles
 * themselves are never moved.
 */
#include "platform/physics/collision_mesh.h"

#include <algorithm>
#include <numeric>

#include "platform/log/log.h"

namespace sortie {
namespace {
constexpr int kLeaf_Size = 4;
// Deep enough for any balanced split of millions of triangles, and within the
// fixed query stacks (which hold at most one pending node per level, plus one).
constexpr int kMax_Depth = 48;
}  // namespace

Collision_Mesh::Collision_Mesh(std::vector<Vec3> v, std::vector<uint32_t> i, std::string n)
    : vertices(std::move(v)), indices(std::move(i)), name(std::move(n)) {
  bool dropped = indices.size() % 3 != 0;
  // Leftover indices go first, so the loop can read t + 2: 8 indices become 6.
  indices.resize(indices.size() - indices.size() % 3);
  std::vector<uint32_t> kept;
  kept.reserve(indices.size());
  for (size_t t = 0; t < indices.size(); t += 3) {
    if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size()) {
      dropped = true;
      continue;
    }
    // Survivors keep their order, but triangles after a dropped one get lower numbers.
    kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
  }
  if (dropped) Log::Error("Collision mesh '" + name + "' has triangles with bad indices; they are left out.");
  indices = std::move(kept);
  Build();
}

// Goes through the constructor again, so points, bounds and tree are all rebuilt for the new size.
Collision_Mesh Collision_Mesh::Scaled(Vec3 scale) const {
  std::vector<Vec3> scaled = vertices;
  for (Vec3& p : scaled) p *= scale;
  return Collision_Mesh(std::move(scaled), indices, name);
}

void Collision_Mesh::Build() {
  // Distinct vertices in first-use order (sorting only to find duplicates).
  std::vector<int> byPosition(vertices.size());
  std::iota(byPosition.begin(), byPosition.end(), 0);
  // Equal positions sort by index, so the first of each run is the earliest vertex: if 2 and 7
  // coincide, 2 is kept.
  auto less = [&](int a, int b) {
    const Vec3 &p = vertices[a], &q = vertices[b];
    if (p.x != q.x) return p.x < q.x;
    if (p.y != q.y) return p.y < q.y;
    if (p.z != q.z) return p.z < q.z;
    return a < b;
  };
  std::sort(byPosition.begin(), byPosition.end(), less);
  std::vector<bool> keep(vertices.size(), false);
  for (size_t k = 0; k < byPosition.size(); ++k)
    if (k == 0 || vertices[byPosition[k]] != vertices[byPosition[k - 1]]) keep[byPosition[k]] = true;
  hullPoints.clear();
  for (size_t k = 0; k < vertices.size(); ++k)
    if (keep[k]) hullPoints.push_back(vertices[k]);

  bounds = {};
  if (!hullPoints.empty()) {
    bounds = {hullPoints[0], hullPoints[0]};
    for (const Vec3& p : hullPoints) bounds = bounds.Union({p, p});
  }

  const int count = Triangle_Count();
  nodes.clear();
  order.resize(count);
  std::iota(order.begin(), order.end(), 0);
  // An empty mesh gets no nodes at all, which the queries check before reading the root.
  if (count == 0) return;
  std::vector<Vec3> centers(count);
  for (int t = 0; t < count; ++t) {
    const Triangle tri = Get_Triangle(t);
    centers[t] = (tri.a + tri.b + tri.c) / 3.0f;
  }
  nodes.reserve(2 * (count / kLeaf_Size + 1));
  nodes.emplace_back();
  Build_Node(0, 0, count, 0, centers);
}

void Collision_Mesh::Build_Node(int node, int first, int count, int depth, std::vector<Vec3>& centers) {
  Aabb box;
  Aabb centerBox;
  for (int k = 0; k < count; ++k) {
    const Triangle tri = Get_Triangle(order[first + k]);
    const Aabb tb = Aabb::Of_Points(glm::min(tri.a, tri.b), glm::max(tri.a, tri.b)).Union({tri.c, tri.c});
    const Vec3 c = centers[order[first + k]];
    box = k == 0 ? tb : box.Union(tb);
    centerBox = k == 0 ? Aabb{c, c} : centerBox.Union({c, c});
  }
  nodes[node].box = box;
  // A leaf's count is above zero, since empty meshes never get here and halves of five or more are
  // never empty.
  if (count <= kLeaf_Size || depth >= kMax_Depth) {
    nodes[node].first = first;
    nodes[node].count = count;
    return;
  }
  // Median split along the widest spread of triangle centres.
  const Vec3 spread = centerBox.max - centerBox.min;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Splitting by count rather than position keeps the halves even when centres coincide: 10
  // triangles give 5 and 5, then each 5 gives leaves of 2 and 3.
  const int half = count / 2;
  std::nth_element(order.begin() + first, order.begin() + first + half, order.begin() + first + count,
                   [&](int a, int b) {
                     if (centers[a][axis] != centers[b][axis]) return centers[a][axis] < centers[b][axis];
                     return a < b;
                   });
  // The children are added as a pair because only the left index is stored. Adding them may move
  // the array, so nodes are reached by index, not by a held reference.
  const int left = static_cast<int>(nodes.size());
  nodes.emplace_back();
  nodes.emplace_back();
  nodes[node].first = left;
  nodes[node].count = 0;
  Build_Node(left, first, half, depth + 1, centers);
  Build_Node(left + 1, first + half, count - half, depth + 1, centers);
}

}  // namespace sortie
