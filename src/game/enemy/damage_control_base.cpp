#include "game/enemy/damage_control_base.h"

namespace sortie {

void NPC_Damage_Control_Base_CS::Start() { thisTransform = transform(); }

void NPC_Damage_Control_Base_CS::Set_Damage(float bulletFlyingDist, float damageValue) {
  (void)bulletFlyingDist;  // passed on with the kill report
  if (isDead) return;
  hitPoint -= damageValue;
}

}  // namespace sortie
