#pragma once
#include "platform/physics/collider.h"

namespace sortie {

class Capsule_Collider final : public Collider {
 public:
  Vec3 center{0};
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // the long axis: 0 x, 1 y, 2 z

  World_Shape Shape_At(Vec3 position, Quat rotation, Vec3 scale) const override;
};

}  // namespace sortie
