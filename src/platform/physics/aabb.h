#pragma once
// Axis-aligned boxes: the currency of the broadphase and of the mesh trees.
#include <algorithm>
#include <limits>

#include "platform/math/types.h"

namespace sortie {

struct Aabb {
  Vec3 min{0};
  Vec3 max{0};

  static Aabb Around_Point(Vec3 p, float radius) { return {p - Vec3(radius), p + Vec3(radius)}; }
  static Aabb Of_Points(Vec3 a, Vec3 b) { return {glm::min(a, b), glm::max(a, b)}; }

  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Half_Size() const { return (max - min) * 0.5f; }
  // Half the surface area: the cost measure of tree insertion.
  float Area() const {
    const Vec3 d = max - min;
    return d.x * d.y + d.y * d.z + d.z * d.x;
  }
  bool Contains(const Aabb& o) const {
    return min.x <= o.min.x && min.y <= o.min.y && min.z <= o.min.z && o.max.x <= max.x && o.max.y <= max.y &&
           o.max.z <= max.z;
  }
  bool Overlaps(const Aabb& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
           o.min.z <= max.z;
  }
  bool Contains_Point(Vec3 p) const {
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y && min.z <= p.z && p.z <= max.z;
  }
  Aabb Expanded(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
  Aabb Moved(Vec3 offset) const { return {min + offset, max + offset}; }
  // The box covering this one moved along the whole displacement.
  Aabb Swept(Vec3 displacement) const { return Union(Moved(displacement)); }
  Aabb Union(const Aabb& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
};

// Where a segment p + t*d (t in 0..1) first enters the box grown by `radius`,
// as a fraction; false when it misses or enters after `maxFraction`. `inverse`
// is 1/d per component (infinities allowed for zero components).
inline bool Segment_Hits_Aabb(const Aabb& box, Vec3 p, Vec3 inverse, float maxFraction, float& tEnter) {
  float t0 = 0.0f, t1 = maxFraction;
  for (int i = 0; i < 3; ++i) {
    float a = (box.min[i] - p[i]) * inverse[i];
    float b = (box.max[i] - p[i]) * inverse[i];
    // A zero direction component with p on the slab's edge gives 0 * inf = NaN;
    // such a segment stays inside the slab exactly when p does.
    if (a != a || b != b) {
      if (p[i] < box.min[i] || p[i] > box.max[i]) return false;
      continue;
    }
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  tEnter = t0;
  return true;
}

inline Vec3 Safe_Inverse(Vec3 d) {
  Vec3 r;
  for (int i = 0; i < 3; ++i) r[i] = d[i] != 0.0f ? 1.0f / d[i] : std::numeric_limits<float>::infinity();
  return r;
}

}  // namespace sortie
