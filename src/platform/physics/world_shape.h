#pragma once
// A collider's shape placed in the world for one step or one query: every
// shape is a convex core (a point, a segment, a box or a hull) grown by a
// radius, or a triangle mesh. Placement is rigid; the object's scale is
// already folded into the sizes (and into the mesh's vertices).
#include <cstdint>

#include "platform/physics/aabb.h"
#include "platform/physics/collision_mesh.h"

namespace sortie {

enum class Shape_Kind : uint8_t { Sphere, Capsule, Box, Hull, Mesh };

struct World_Shape {
  Shape_Kind kind = Shape_Kind::Sphere;
  Vec3 center{0};       // sphere and box centre; origin of the hull and mesh frames
  Mat3 axes{1.0f};      // box, hull and mesh frame axes (columns: right, up, forward)
  Vec3 halfExtents{0};  // box
  Vec3 p0{0}, p1{0};    // capsule segment
  float radius = 0;     // sphere and capsule
  const Collision_Mesh* mesh = nullptr;  // hull and mesh, already scaled

  Vec3 To_Frame(Vec3 world) const { return glm::transpose(axes) * (world - center); }
  Vec3 From_Frame(Vec3 local) const { return center + axes * local; }
  Vec3 Direction_To_Frame(Vec3 world) const { return glm::transpose(axes) * world; }
  void Translate(Vec3 offset) {
    center += offset;
    p0 += offset;
    p1 += offset;
  }
  World_Shape Translated(Vec3 offset) const {
    World_Shape s = *this;
    s.Translate(offset);
    return s;
  }
  bool Is_Convex() const { return kind != Shape_Kind::Mesh; }
};

Aabb Bounds_Of(const World_Shape& shape);

// A support-mapped convex core with its radius, for the distance algorithm.
struct Convex_Core {
  enum class Kind : uint8_t { Point, Segment, Triangle, Box, Hull } kind = Kind::Point;
  Vec3 a{0}, b{0}, c{0};  // point, segment or triangle corners
  Vec3 center{0};         // box centre, hull frame origin
  Mat3 axes{1.0f};
  Vec3 halfExtents{0};
  const std::vector<Vec3>* points = nullptr;  // hull, in its frame
  float radius = 0;

  // The core's farthest point along d.
  Vec3 Support(Vec3 d) const;
  // Any point inside the core: where the distance search starts.
  Vec3 Inner_Point() const;
  Convex_Core Translated(Vec3 offset) const;
  // The same core seen from a frame (origin, axes).
  Convex_Core In_Frame(Vec3 origin, const Mat3& frameAxes) const;

  static Convex_Core Point(Vec3 p, float radius = 0) {
    Convex_Core k;
    k.kind = Kind::Point;
    k.a = p;
    k.radius = radius;
    return k;
  }
  static Convex_Core Triangle(Vec3 a, Vec3 b, Vec3 c) {
    Convex_Core k;
    k.kind = Kind::Triangle;
    k.a = a;
    k.b = b;
    k.c = c;
    return k;
  }
};

// The core of a convex shape (not for meshes).
Convex_Core Core_Of(const World_Shape& shape);

}  // namespace sortie
