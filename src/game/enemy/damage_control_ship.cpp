/*
 * Sinks the ship through one Destroyed, reached either from the inherited Set_Damage on the hull
 * or from Turret_Destroyed when the count taken in Start runs out. Both routes check isDead first
 * and send the score before the destruction, so the kill is booked once.
 */
#include "game/enemy/damage_control_ship.h"

#include "game/core/messages.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "platform/animation/animator.h"
#include "platform/spline/spline_follower.h"

namespace sortie {

void NPC_Damage_Control_Ship_CS::Start() {
  NPC_Damage_Control_Base_CS::Start();
  turetNum = int(gameObject().Get_Components_In_Children<NPC_Damage_Control_Ship_Turret_CS>().size());
}

void NPC_Damage_Control_Ship_CS::Turret_Destroyed(Ref<Game_Object> explosionObject, float bulletFlyingDist) {
  if (isDead) return;
  explosionObjectList.push_back(explosionObject);
  --turetNum;
  // With two turrets the first loss leaves 1 and the ship sails on; the second leaves 0 and sinks
  // it, scored with that bullet's distance.
  if (turetNum <= 0) {
    Send_Score(bulletFlyingDist);
    Destroyed();
  }
}

void NPC_Damage_Control_Ship_CS::Destroyed() {
  isDead = true;
  if (Animator* animator = gameObject().Get_Component_In_Children<Animator>(true)) animator->Set_Bool("Dead", true);
  Scene& scene = gameObject().scene();
  // The hull's own fire sinks with it.
  if (explosionPrefab) scene.Instantiate(explosionPrefab, transform().Position(), Identity_Rotation(), &transform());
  for (const Ref<Game_Object>& fire : explosionObjectList)
    if (fire) scene.Destroy(*fire);
  explosionObjectList.clear();
  if (auto* follower = gameObject().Get_Component_In_Parent<Spline_Follower>()) follower->speed = 0;
  // Not Destroyed_Linkage: the hull's identity leaves the radar on this one.
  Broadcast_Ship_Destroyed(gameObject());
  Remove_Self();
}

}  // namespace sortie
