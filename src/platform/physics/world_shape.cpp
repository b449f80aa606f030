/*
 * Turns placed shapes into the two forms collision work needs: a world-aligned box around them,
 * and a convex core that the distance search probes through support points. Core_Of builds the
 * core, Translated and In_Frame move it between frames, and Support and Inner_Point answer for it.
 * Frame axes must be orthonormal throughout, since their transpose serves as the inverse.
 */
#include "platform/physics/world_shape.h"

#include <cmath>

namespace sortie {
namespace {
// The box of a frame-local box rotated into the world.
Aabb Rotated_Box(Vec3 center, const Mat3& axes, const Aabb& local) {
  const Vec3 localCenter = local.Center();
  const Vec3 half = local.Half_Size();
  const Vec3 c = center + axes * localCenter;
  Vec3 extent;
  // Absolute values add up each axis's reach whatever its sign: half sizes (2, 1, 1) turned 90
  // degrees about z give an extent of (1, 2, 1).
  for (int i = 0; i < 3; ++i)
    extent[i] = std::abs(axes[0][i]) * half.x + std::abs(axes[1][i]) * half.y + std::abs(axes[2][i]) * half.z;
  return {c - extent, c + extent};
}
}  // namespace

Aabb Bounds_Of(const World_Shape& s) {
  switch (s.kind) {
    case Shape_Kind::Sphere:
      return Aabb::Around_Point(s.center, s.radius);
    case Shape_Kind::Capsule:
      return Aabb::Of_Points(s.p0, s.p1).Expanded(s.radius);
    case Shape_Kind::Box:
      return Rotated_Box(s.center, s.axes, {-s.halfExtents, s.halfExtents});
    case Shape_Kind::Hull:
    case Shape_Kind::Mesh:
      if (!s.mesh) return {s.center, s.center};
      return Rotated_Box(s.center, s.axes, s.mesh->Bounds());
  }
  return {s.center, s.center};
}

// The radius is left out; callers add it themselves. Ties go to the earlier corner or point.
Vec3 Convex_Core::Support(Vec3 d) const {
  switch (kind) {
    case Kind::Point:
      return a;
    case Kind::Segment:
      return glm::dot(d, b - a) > 0.0f ? b : a;
    case Kind::Triangle: {
      const float da = glm::dot(d, a), db = glm::dot(d, b), dc = glm::dot(d, c);
      if (da >= db && da >= dc) return a;
      return db >= dc ? b : c;
    }
    case Kind::Box: {
      const Vec3 local = glm::transpose(axes) * d;
      const Vec3 corner(local.x >= 0 ? halfExtents.x : -halfExtents.x, local.y >= 0 ? halfExtents.y : -halfExtents.y,
                        local.z >= 0 ? halfExtents.z : -halfExtents.z);
      return center + axes * corner;
    }
    case Kind::Hull: {
      if (!points || points->empty()) return center;
      // Turning the direction into the hull's frame once saves turning every point into the world.
      const Vec3 local = glm::transpose(axes) * d;
      const Vec3* best = &(*points)[0];
      float bestDot = glm::dot(*best, local);
      for (const Vec3& p : *points) {
        const float dp = glm::dot(p, local);
        if (dp > bestDot) {
          bestDot = dp;
          best = &p;
        }
      }
      return center + axes * *best;
    }
  }
  return a;
}

Vec3 Convex_Core::Inner_Point() const {
  switch (kind) {
    case Kind::Point:
      return a;
    case Kind::Segment:
      return (a + b) * 0.5f;
    case Kind::Triangle:
      return (a + b + c) / 3.0f;
    case Kind::Box:
      return center;
    case Kind::Hull:
      if (!points || points->empty()) return center;
      // A hull vertex is enough for a starting point, so no centroid is computed.
      return center + axes * (*points)[0];
  }
  return a;
}

// Moves the fields of every kind, used or not, so no switch is needed. Hull points stay put
// because they are relative to center.
Convex_Core Convex_Core::Translated(Vec3 offset) const {
  Convex_Core k = *this;
  k.a += offset;
  k.b += offset;
  k.c += offset;
  k.center += offset;
  return k;
}

Convex_Core Convex_Core::In_Frame(Vec3 origin, const Mat3& frameAxes) const {
  const Mat3 toFrame = glm::transpose(frameAxes);
  Convex_Core k = *this;
  k.a = toFrame * (a - origin);
  k.b = toFrame * (b - origin);
  k.c = toFrame * (c - origin);
  k.center = toFrame * (center - origin);
  // Hull points are not rewritten: the new axes and center carry them into the frame.
  k.axes = toFrame * axes;
  return k;
}

Convex_Core Core_Of(const World_Shape& s) {
  Convex_Core k;
  switch (s.kind) {
    case Shape_Kind::Sphere:
      k.kind = Convex_Core::Kind::Point;
      k.a = s.center;
      k.radius = s.radius;
      break;
    case Shape_Kind::Capsule:
      k.kind = Convex_Core::Kind::Segment;
      k.a = s.p0;
      k.b = s.p1;
      k.radius = s.radius;
      break;
    case Shape_Kind::Box:
      k.kind = Convex_Core::Kind::Box;
      k.center = s.center;
      k.axes = s.axes;
      k.halfExtents = s.halfExtents;
      break;
    case Shape_Kind::Hull:
    // A mesh becomes its hull here, which is how a moving mesh is swept against another mesh.
    case Shape_Kind::Mesh:
      k.kind = Convex_Core::Kind::Hull;
      k.center = s.center;
      k.axes = s.axes;
      // Borrowed, not copied: the mesh must outlive the core. Without a mesh, the core shrinks to
      // its center.
      k.points = s.mesh ? &s.mesh->Hull_Points() : nullptr;
      break;
  }
  return k;
}

}  // namespace sortie
