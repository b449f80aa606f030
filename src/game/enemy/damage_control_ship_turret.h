#pragma once
// A turret mounted on a ship, a descendant of the ship's object. The
// player's lock goes for turrets, not hulls, so the searches find this kind
// under the ship. A turret books no
// kill of its own: it counts down its ship, whose last turret sinks it.
#include "game/core/messages.h"
#include "game/enemy/damage_control_base.h"

namespace sortie {

class NPC_Damage_Control_Ship_Turret_CS : public NPC_Damage_Control_Base_CS, public Ship_Destroyed_Receiver {
 public:
  void Set_Damage(float bulletFlyingDist, float damageValue) override;
  // The ship sinks: a standing turret falls silent, without fire or report.
  void Ship_Destroyed() override;
};

}  // namespace sortie
