#pragma once
#include "platform/physics/collider.h"

namespace sortie {

class Sphere_Collider final : public Collider {
 public:
  Vec3 center{0};  // in the object's local space
  float radius = 0.5f;

  World_Shape Shape_At(Vec3 position, Quat rotation, Vec3 scale) const override;
};

}  // namespace sortie
