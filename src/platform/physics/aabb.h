#pragma once
// Axis-aligned boxes: the currency of the broadphase and of the mesh trees.
#include <algorithm>
#include <cmath>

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

// Where a segment p + t*d (t in 0..1) first enters the box, as a fraction;
// false when it misses or enters after `maxFraction`. `inverse` is 1/d per
// component, from Safe_Inverse. Written per component and forced inline: it
// runs for every tree node a cast passes, and as a call it was half the cost
// of a line cast.
#if defined(__GNUC__) || defined(__clang__)
__attribute__((always_inline))
#endif
inline bool Segment_Hits_Aabb(const Aabb& box, Vec3 p, Vec3 inverse, float maxFraction, float& tEnter) {
  const float ax = (box.min.x - p.x) * inverse.x, bx = (box.max.x - p.x) * inverse.x;
  const float ay = (box.min.y - p.y) * inverse.y, by = (box.max.y - p.y) * inverse.y;
  const float az = (box.min.z - p.z) * inverse.z, bz = (box.max.z - p.z) * inverse.z;
  const float t0 = std::max(std::max(0.0f, std::min(ax, bx)), std::max(std::min(ay, by), std::min(az, bz)));
  const float t1 = std::min(std::min(maxFraction, std::max(ax, bx)), std::min(std::max(ay, by), std::max(az, bz)));
  tEnter = t0;
  return t0 <= t1;
}

// 1/d per component. A zero component gets a huge finite value instead of an
// infinity, so a segment lying in a box's face plane gives 0, never NaN.
inline Vec3 Safe_Inverse(Vec3 d) {
  auto inv = [](float v) { return std::abs(v) > 1e-30f ? 1.0f / v : 1e30f; };
  return {inv(d.x), inv(d.y), inv(d.z)};
}

}  // namespace sortie
