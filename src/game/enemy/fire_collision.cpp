/*
 * Turns particle reports into damage, effects and sound. Start sets the main camera's sphere
 * collider as the particle trigger, so shells entering it lead to the near-miss sound. Collisions
 * are handled apart: water gets a splash, anything else is offered the damage. Both collision
 * paths read a reused buffer that Get_Collision_Events fills, so that call has to come before the
 * events are used.
 */
#include "game/enemy/fire_collision.h"

#include <string>

#include "game/core/difficulty.h"
#include "game/core/layers.h"
#include "game/mission/score_manager.h"
#include "game/player/camera_control.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"

namespace sortie {

bool Damage_Player(Game_Object& struck, float damage, Vec3 shellVelocity) {
  Shell_Damage_Receiver* receiver = struck.Get_Component_In_Parent<Shell_Damage_Receiver>();
  if (!receiver) return false;
  receiver->Set_Damage_From(damage * Current_Factors().enemyDamage, shellVelocity);
  return true;
}

void NPC_Fire_Collision_CS::Start() {
  const std::string who = "NPC_Fire_Collision_CS on '" + gameObject().name + "': ";
  if (!thisParticleSystem) {
    Log::Error(who + "'thisParticleSystem' is not set.");
    return;
  }
  // A scene with no view at all (a unit on its own) has nobody to hear a near miss.
  Camera* camera = Camera::Main();
  if (!camera) return;
  Sphere_Collider* ball = camera->gameObject().Get_Component<Sphere_Collider>();
  if (!ball) {
    Log::Error(who + "the main camera has no sphere collider, so no near miss is heard.");
    return;
  }
  thisParticleSystem->trigger.enabled = true;
  thisParticleSystem->trigger.Set_Collider(0, ball);
}

void NPC_Fire_Collision_CS::On_Particle_Collision(Game_Object& other) {
  // Returning here also drops splashes and impact effects once the sortie is finished.
  if (Score_Manager_CS* score = Score_Manager_CS::Instance.Get(); score && score->Is_Finished) return;
  if (!thisParticleSystem) return;
  if (other.layer == layers::kWater) {
    // A splash per report, not per shell: a burst into the sea is one plume an update.
    if (waterHitPrefab && thisParticleSystem->Get_Collision_Events(other, collisionEvents) > 0)
      gameObject().scene().Instantiate(waterHitPrefab, collisionEvents.front().intersection, Euler(-90, 0, 0));
    return;
  }
  const int shells = thisParticleSystem->Get_Collision_Events(other, collisionEvents);
  // One report may carry several shells; each one counts.
  int struck = 0;
  for (int i = 0; i < shells; ++i) {
    // Should there be fewer events than shells, the damage still counts, with a zero velocity that
    // gives no direction.
    const Vec3 velocity = size_t(i) < collisionEvents.size() ? collisionEvents[size_t(i)].velocity : Vec3(0);
    // All shells of a report struck the same object, so if it has no receiver for the first, the
    // rest need no try. With a receiver, three shells make three separate hits.
    if (!Damage_Player(other, attackPoint, velocity)) break;
    ++struck;
  }
  if (struck == 0) return;
  shellsOnTarget += struck;
  if (!hitTargetPrefab) return;
  Scene& scene = gameObject().scene();
  for (const Particle_Collision_Event& e : collisionEvents)
    scene.Instantiate(hitTargetPrefab, e.intersection, Identity_Rotation());
}

void NPC_Fire_Collision_CS::On_Particle_Trigger(int enteredCount) {
  // One sound per report, however many shells entered.
  if (enteredCount <= 0) return;
  if (Player_Camera_Control_CS* camera = Player_Camera_Control_CS::Instance.Get()) {
    camera->Play_Near_Miss_Sound();
  } else if (!cameraMissingReported) {
    // Keeps a missing camera control from being logged again at each near miss.
    cameraMissingReported = true;
    Log::Error("NPC_Fire_Collision_CS on '" + gameObject().name + "': the scene has no Player_Camera_Control_CS.");
  }
}

}  // namespace sortie
