/*
 * Takes a turret out either by bullets, with a fire and a report to the ship, or by the ship's own
 * sinking, with neither.
 */
#include "game/enemy/damage_control_ship_turret.h"

#include "game/enemy/damage_control_ship.h"
#include "platform/log/log.h"

namespace sortie {

void NPC_Damage_Control_Ship_Turret_CS::Set_Damage(float bulletFlyingDist, float damageValue) {
  if (isDead) return;
  hitPoint -= damageValue;
  if (hitPoint >= 0) return;
  // Set before the ship is told: the last turret's report sinks the ship, and a Ship_Destroyed
  // call coming back here must find this turret already dead.
  isDead = true;
  Broadcast_Destroyed_Linkage(gameObject());
  Ref<Game_Object> fire;
  if (explosionPrefab)
    fire = gameObject().scene().Instantiate(explosionPrefab, transform().Position(), Identity_Rotation(), &transform());
  // A turret without a parent gets a null ship and ends in the error log.
  Transform* above = transform().Parent();
  if (auto* ship = above ? above->gameObject().Get_Component_In_Parent<NPC_Damage_Control_Ship_CS>() : nullptr) {
    ship->Turret_Destroyed(fire, bulletFlyingDist);
  } else {
    Log::Error("NPC_Damage_Control_Ship_Turret_CS on '" + gameObject().name +
               "': no 'NPC_Damage_Control_Ship_CS' above it, so no ship counts this turret down.");
  }
  Remove_Self();
}

void NPC_Damage_Control_Ship_Turret_CS::Ship_Destroyed() {
  if (isDead) return;
  isDead = true;
  Broadcast_Destroyed_Linkage(gameObject());
  Remove_Self();
}

}  // namespace sortie
