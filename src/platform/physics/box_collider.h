#pragma once
#include "platform/physics/collider.h"

namespace sortie {

class Box_Collider final : public Collider {
 public:
  Vec3 center{0};
  Vec3 size{1, 1, 1};  // full edge lengths in the object's local space

  World_Shape Shape_At(Vec3 position, Quat rotation, Vec3 scale) const override;
};

}  // namespace sortie
