/*
 * Counts a unit's durability down and, once it falls below zero, books the kill and then runs the
 * virtual Destroyed, which derived kinds can replace. The ground version throws the listed parts
 * outward as rigid bodies, announces the destruction and removes this component. The scoring,
 * direction, spin and wreck-marking helpers are separate steps so that other endings can reuse
 * them.
 */
#include "game/enemy/damage_control_base.h"

#include <string>

#include "game/core/layers.h"
#include "game/core/messages.h"
#include "game/enemy/npc_id.h"
#include "platform/animation/animation.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sortie {

void NPC_Damage_Control_Base_CS::Start() { thisTransform = transform(); }

void NPC_Damage_Control_Base_CS::Set_Damage(float bulletFlyingDist, float damageValue) {
  // Hits on a dead unit would otherwise book the kill again.
  if (isDead) return;
  hitPoint -= damageValue;
  // A unit left at exactly 0 still stands; the next hit takes it.
  if (hitPoint < 0) {
    Send_Score(bulletFlyingDist);
    Destroyed();
  }
}

void NPC_Damage_Control_Base_CS::Destroyed() {
  Blow_Up();
  Broadcast_Destroyed_Linkage(gameObject());
  Remove_Self();
}

void NPC_Damage_Control_Base_CS::Send_Score(float bulletFlyingDist) {
  if (NPC_ID_CS* id = gameObject().Get_Component_In_Parent<NPC_ID_CS>()) {
    id->Send_Score(bulletFlyingDist);
    return;
  }
  Log::Error("NPC_Damage_Control_Base_CS on '" + gameObject().name +
             "': no 'NPC_ID_CS' on the unit or above it, so its kill is not booked.");
}

Vec3 NPC_Damage_Control_Base_CS::Outward(Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  // Avoids dividing by zero. From (0, 0, 0) to (3, 0, 4) the length is 5 and the result (0.6, 0,
  // 0.8).
  return length < 1e-5f ? Vec3(0) : d / length;
}

Vec3 NPC_Damage_Control_Base_CS::Random_Spin() {
  // Drawn in separate statements because C++ leaves the evaluation order of function arguments
  // open, which could swap the axes for the same random sequence.
  const float x = Random::Range(-kMax_Spin, kMax_Spin);
  const float y = Random::Range(-kMax_Spin, kMax_Spin);
  const float z = Random::Range(-kMax_Spin, kMax_Spin);
  return Vec3(x, y, z);
}

void NPC_Damage_Control_Base_CS::Mark_As_Wreck(Transform& part) {
  for (Collider* collider : part.gameObject().Get_Components_In_Children<Collider>(true))
    collider->gameObject().layer = layers::kWreck;
}

void NPC_Damage_Control_Base_CS::Blow_Up() {
  // An ending that does not go through here has to set this itself, as the aircraft's does.
  isDead = true;
  const Vec3 centre = transform().Position();
  for (const Ref<Transform>& part : blowUpParts) {
    if (!part) continue;
    Mark_As_Wreck(*part);
    Game_Object& object = part->gameObject();
    Rigidbody* body = object.Get_Component<Rigidbody>();
    // A part that already has a body keeps it, with its mass and motion overwritten.
    if (!body) body = &object.Add_Component<Rigidbody>();
    body->isKinematic = false;
    body->mass = kPart_Mass;
    body->velocity = kBlow_Up_Speed * Outward(centre, part->Position());
    body->angularVelocity = Random_Spin();
  }
  if (Animation* clips = gameObject().Get_Component_In_Children<Animation>(true)) clips->Set_Enabled(false);
  if (explosionPrefab) gameObject().scene().Instantiate(explosionPrefab, centre, Identity_Rotation(), &transform());
}

void NPC_Damage_Control_Base_CS::Remove_Self() { gameObject().scene().Destroy(*this); }

}  // namespace sortie
