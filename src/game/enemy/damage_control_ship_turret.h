#pragma once
// A turret mounted on a ship, a descendant of the ship's object. The
// player's target searches aim at a ship's turrets rather than its hull, so
// they look for this kind among the ship's descendants.
#include "game/enemy/damage_control_base.h"

namespace sortie {

class NPC_Damage_Control_Ship_Turret_CS : public NPC_Damage_Control_Base_CS {};

}  // namespace sortie
