/*
 * Takes bullet damage for a prop and blows it up below zero, with neither a score nor a destroyed
 * message.
 */
#include "game/enemy/damage_control_props.h"

namespace sortie {

void NPC_Damage_Control_Props_CS::Set_Damage(float bulletFlyingDist, float damageValue) {
  (void)bulletFlyingDist;  // scenery books no kill
  if (isDead) return;
  hitPoint -= damageValue;
  if (hitPoint < 0) Destroyed();
}

void NPC_Damage_Control_Props_CS::Destroyed() {
  Blow_Up();
  Remove_Self();
}

}  // namespace sortie
