/*
 * Turns a capsule into a world segment with a radius, taking y for a direction outside 0 to 2.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>


namespace sortie {

World_Shape Capsule_Collider::Shape_At(Vec3 position, Quat rotation, Vec3 scale) const {
  const int axis = direction >= 0 && direction <= 2 ? direction : 1;
  const Vec3 s = glm::abs(scale);
  // The larger cross scale wins: along y, scale (2, 1, 3) makes radius 0.5 into 1.5, leaving
  // height 2 no core.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  World_Shape w;
  w.kind = Shape_Kind::Capsule;
  w.axes = glm::mat3_cast(rotation);
  w.center = position + rotation * (center * scale);
  w.radius = std::abs(radius) * across;
  // A capsule shorter than its width is a ball.
  const float halfCore = std::max(0.0f, std::abs(height) * s[axis] * 0.5f - w.radius);
  const Vec3 along = w.axes[axis] * halfCore;
  w.p0 = w.center - along;
  w.p1 = w.center + along;
  return w;
}

}  // namespace sortie
