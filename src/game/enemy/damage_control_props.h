#pragma once
// Destructible scenery that gives no points: a mast or a fuel tank that
// bursts like a ground unit, but books nothing and tells no one.
#include "game/enemy/damage_control_base.h"

namespace sortie {

class NPC_Damage_Control_Props_CS : public NPC_Damage_Control_Base_CS {
 public:
  void Set_Damage(float bulletFlyingDist, float damageValue) override;

 protected:
  void Destroyed() override;
};

}  // namespace sortie
