/*
 * Measures an aircraft's velocity frame by frame while unpaused and takes bullet hits until the
 * durability runs out, then turns the model into loose falling bodies that start from that
 * velocity. Below half durability a hit triggers a one-time slowdown and smoke change. The ending
 * relies on parent links: the kill is booked and the spawner looked up through the object's
 * ancestry, both before Destroyed detaches it.
 */
#include "game/enemy/damage_control_air.h"

#include "game/core/pause_subscription.h"
#include "game/core/messages.h"
#include "game/enemy/npc_spawner.h"
#include "platform/animation/animator.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/spline/spline_follower.h"
#include "platform/time/time.h"

namespace sortie {

void NPC_Damage_Control_Air_CS::On_Enable() {
  Join_Pause_Event<&NPC_Damage_Control_Air_CS::Pause>(this);
}

void NPC_Damage_Control_Air_CS::On_Disable() {
  Leave_Pause_Event<&NPC_Damage_Control_Air_CS::Pause>(this);
}

void NPC_Damage_Control_Air_CS::Pause(bool paused) { isPaused = paused; }

void NPC_Damage_Control_Air_CS::Start() {
  NPC_Damage_Control_Base_CS::Start();
  prevousPos = transform().Position();
  // Full durability as authored, the base for the half-way test in Set_Damage.
  initialHitPoint = hitPoint;
  spawnerScript = gameObject().Get_Component_In_Parent<NPC_Spawner_CS>();
}

void NPC_Damage_Control_Air_CS::Update() {
  const float dt = Time::Delta_Time();
  // A zero time step would divide by zero below; the last velocity stands instead.
  if (isPaused || dt <= 0) return;
  const Vec3 position = transform().Position();
  currentVelocity = (position - prevousPos) / dt;
  prevousPos = position;
}

void NPC_Damage_Control_Air_CS::Set_Damage(float bulletFlyingDist, float damageValue) {
  if (isDead) return;
  hitPoint -= damageValue;
  // An aircraft goes down on the hit that empties it.
  if (hitPoint <= 0) {
    Send_Score(bulletFlyingDist);
    Destroyed();
    return;
  }
  // With 100 at the start, 50 left changes nothing and 49 does. The isDamaged check keeps later
  // hits from slowing the path again, to 0.8 * 0.8 = 0.64 of its speed.
  if (!isDamaged && initialHitPoint > 0 && hitPoint / initialHitPoint < 0.5f) Damaged();
}

void NPC_Damage_Control_Air_CS::Damaged() {
  isDamaged = true;
  for (const Ref<Particle_System>& smoke : smokeParticleSystems)
    if (smoke) smoke->main.startColor = damagedSmokeColor;
  if (auto* follower = gameObject().Get_Component_In_Parent<Spline_Follower>())
    follower->speed *= kDamaged_Speed_Factor;
}

void NPC_Damage_Control_Air_CS::Make_Falling_Body(Transform& part, Vec3 velocity) {
  for (Mesh_Collider* collider : part.gameObject().Get_Components_In_Children<Mesh_Collider>(true)) {
    collider->convex = true;
    collider->Set_Enabled(true);
  }
  Mark_As_Wreck(part);
  Game_Object& object = part.gameObject();
  Rigidbody* body = object.Get_Component<Rigidbody>();
  if (!body) body = &object.Add_Component<Rigidbody>();
  body->isKinematic = false;
  body->mass = kPart_Mass;
  body->velocity = velocity;
  body->angularVelocity = Random_Spin();
}

void NPC_Damage_Control_Air_CS::Destroyed() {
  isDead = true;
  const Vec3 centre = transform().Position();
  // At 60 m/s the main part leaves at 90 m/s; a sub-part adds 10 m/s away from the centre.
  const Vec3 flight = kPart_Speed_Factor * currentVelocity;
  if (mainPart) Make_Falling_Body(*mainPart, flight);
  for (const Ref<Transform>& part : subParts)
    if (part) Make_Falling_Body(*part, flight + kBlow_Up_Speed * Outward(centre, part->Position()));
  if (Animator* animator = gameObject().Get_Component_In_Children<Animator>(true)) animator->Set_Enabled(false);
  // The explosion stays where the aircraft burst.
  if (explosionPrefab) gameObject().scene().Instantiate(explosionPrefab, centre);
  // Off the spawner and its path: the wreck falls where it was.
  transform().Set_Parent(nullptr, true);
  Broadcast_Destroyed_Linkage(gameObject());
  // Uses the reference kept since Start, as the object no longer has any parent to search.
  if (spawnerScript) spawnerScript->Start_Respawn_Timer(gameObject());
  Remove_Self();
}

}  // namespace sortie
