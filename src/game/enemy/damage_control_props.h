#pragma once
// A prop in the way (a radio mast, a fuel tank): destroyed by bullets, and by
// the player's aircraft flying into it.
#include "game/enemy/damage_control_base.h"

namespace sortie {

class NPC_Damage_Control_Props_CS : public NPC_Damage_Control_Base_CS {};

}  // namespace sortie
