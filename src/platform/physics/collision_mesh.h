#pragma once
// Triangle meshes for mesh colliders, with a static bounding-volume tree over
// their triangles so casts against a big terrain mesh touch only the
// triangles near the segment.
//
// A triangle faces the side from which its corners run clockwise (normal =
// (b - a) x (c - a)); line casts hit front faces only, moving bodies collide
// with both faces.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/aabb.h"

namespace sortie {

class Collision_Mesh {
 public:
  // Indices in threes, each below vertices.size(). Out-of-range triangles are
  // dropped with one error line naming the mesh.
  Collision_Mesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices, std::string name = "mesh");
  static std::shared_ptr<const Collision_Mesh> Make(std::vector<Vec3> vertices, std::vector<uint32_t> indices,
                                                    std::string name = "mesh") {
    return std::make_shared<const Collision_Mesh>(std::move(vertices), std::move(indices), std::move(name));
  }
  // The same mesh with every vertex multiplied by `scale` per axis.
  Collision_Mesh Scaled(Vec3 scale) const;

  struct Triangle {
    Vec3 a, b, c;
  };
  Triangle Get_Triangle(int i) const {
    return {vertices[indices[3 * i]], vertices[indices[3 * i + 1]], vertices[indices[3 * i + 2]]};
  }
  int Triangle_Count() const { return static_cast<int>(indices.size() / 3); }
  const std::vector<Vec3>& Vertices() const { return vertices; }
  // The distinct vertices: the hull of the mesh, used when it is made convex.
  const std::vector<Vec3>& Hull_Points() const { return hullPoints; }
  const Aabb& Bounds() const { return bounds; }
  const std::string& Name() const { return name; }

  // Calls visit(triangle index) for triangles whose box overlaps `box`.
  template <class Visit>
  void Query(const Aabb& box, Visit&& visit) const {
    if (nodes.empty()) return;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& n = nodes[stack[--top]];
      if (!n.box.Overlaps(box)) continue;
      if (n.count > 0) {
        for (int i = 0; i < n.count; ++i) {
          const Triangle t = Get_Triangle(order[n.first + i]);
          if (Aabb{glm::min(glm::min(t.a, t.b), t.c), glm::max(glm::max(t.a, t.b), t.c)}.Overlaps(box))
            visit(order[n.first + i]);
        }
      } else {
        stack[top++] = n.first + 1;  // right child
        stack[top++] = n.first;      // left child, visited first
      }
    }
  }
  // Calls visit(triangle index, maxFraction) -> new maxFraction for triangles
  // whose box grown by `radius` the segment p + t*d (t up to the current
  // maximum) enters; a negative return stops.
  template <class Visit>
  void Segment_Query(Vec3 p, Vec3 d, float radius, Visit&& visit) const {
    if (nodes.empty()) return;
    const Vec3 inverse = Safe_Inverse(d);
    float maxFraction = 1.0f;
    int stack[64];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
      const Node& n = nodes[stack[--top]];
      float enter;
      if (!Segment_Hits_Aabb(n.box.Expanded(radius), p, inverse, maxFraction, enter)) continue;
      if (n.count > 0) {
        for (int i = 0; i < n.count; ++i) {
          const float f = visit(order[n.first + i], maxFraction);
          if (f < 0.0f) return;
          maxFraction = f;
        }
      } else {
        stack[top++] = n.first + 1;
        stack[top++] = n.first;
      }
    }
  }

 private:
  struct Node {
    Aabb box;
    int first = 0;  // leaf: first entry in `order`; inner: index of the left child (right is next)
    int count = 0;  // triangles in a leaf; 0 for inner nodes
  };
  void Build();
  void Build_Node(int node, int first, int count, int depth, std::vector<Vec3>& centers);

  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  std::vector<Vec3> hullPoints;
  std::vector<Node> nodes;
  std::vector<int> order;  // triangle indices grouped by leaf
  Aabb bounds;
  std::string name;
};

}  // namespace sortie
