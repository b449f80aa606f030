/*
 * Places the box in the world, scaling its offset before rotating it and keeping half extents
 * non-negative under mirroring.
 */
#include "platform/physics/box_collider.h"

namespace sortie {

World_Shape Box_Collider::Shape_At(Vec3 position, Quat rotation, Vec3 scale) const {
  World_Shape s;
  s.kind = Shape_Kind::Box;
  s.axes = glm::mat3_cast(rotation);
  s.center = position + rotation * (center * scale);
  s.halfExtents = glm::abs(size * scale) * 0.5f;
  return s;
}

}  // namespace sortie
