/*
 * Places the sphere in the world with scale folded in.
 */
#include "platform/physics/sphere_collider.h"

namespace sortie {

World_Shape Sphere_Collider::Shape_At(Vec3 position, Quat rotation, Vec3 scale) const {
  World_Shape s;
  s.kind = Shape_Kind::Sphere;
  s.center = position + rotation * (center * scale);
  // Radius 0.5 under scale (1, -3, 2) gives 1.5.
  s.radius = glm::abs(radius) * Max_Abs_Component(scale);
  return s;
}

}  // namespace sortie
