/*
 * Runs an enemy gun through loaded, firing and reloading, with one timer shared by the last two.
 * An unpaused Update advances that timer, drops a wrecked target, measures the target's velocity,
 * and only then takes a new target or opens a burst. A burst needs range, both ready flags and a
 * clear view. Aim_Point turns the measured velocity into a lead, so a target has to be tracked
 * before its motion counts.
 */
#include "game/enemy/fire_control.h"

#include <string>

#include "game/core/difficulty.h"
#include "game/core/pause_subscription.h"
#include "game/enemy/cannon_vertical.h"
#include "game/enemy/turret_horizontal.h"
#include "game/mission/score_manager.h"
#include "game/player/player_spawner.h"
#include "platform/log/log.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace sortie {
void NPC_Fire_Control_CS::On_Enable() {
  Join_Pause_Event<&NPC_Fire_Control_CS::Pause>(this);
}

void NPC_Fire_Control_CS::On_Disable() {
  Leave_Pause_Event<&NPC_Fire_Control_CS::Pause>(this);
}

void NPC_Fire_Control_CS::Pause(bool paused) { isPaused = paused; }

void NPC_Fire_Control_CS::Start() {
  thisTransform = transform();
  for (size_t i = 0; i < fireParticleSystems.size(); ++i)
    if (!fireParticleSystems[i])
      Log::Error("NPC_Fire_Control_CS on '" + gameObject().name + "': entry " + std::to_string(i) +
                 " of 'fireParticleSystems' is not set.");
  Set_Emission(false);
}

void NPC_Fire_Control_CS::Set_Emission(bool open) {
  for (const Ref<Particle_System>& ps : fireParticleSystems)
    if (ps) ps->emission.enabled = open;
}

void NPC_Fire_Control_CS::Update() {
  if (isPaused) return;
  // Without a referee (a unit on its own) the sortie never finishes.
  Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
  const bool finished = score && score->Is_Finished;
  Advance_Timers(Time::Delta_Time(), finished);

  // A wreck is no target, whatever else holds this frame (the continue
  // window included).
  if (Target_Transform && Target_Transform->gameObject().tag == "Finish") {
    Target_Transform.Reset();
    return;
  }
  // Runs before the finished test, so the velocity behind Aim_Point stays current after the sortie
  // ends.
  Track_Target(Time::Delta_Time());
  if (finished) return;
  if (!Target_Transform) {
    const Ref<Transform>& player = Player_Spawner_CS::Player_Transform;
    // Track_Target has already run this frame, so a new target is first tracked, and first fired
    // at, in a later Update.
    if (player && player->gameObject().tag != "Finish") Target_Transform = player;
    return;
  }
  if (!isLoaded) return;
  if (!turretScript || !cannonScript) {
    Report_Missing("'turretScript' or 'cannonScript' is not set, so it never fires", aimMissingReported);
    return;
  }
  const float distance = glm::length(Target_Transform->Position() - transform().Position());
  // The sight cast comes last, so it is made only once range and both ready flags pass. A target
  // at exactly visibleDist is out of range.
  if (distance < visibleDist && turretScript->Is_Ready && cannonScript->Is_Ready && Sees_Target()) Start_Burst();
}

bool NPC_Fire_Control_CS::Sees_Target() const {
  if (sightBlockers == 0) return true;
  return !Physics::Linecast(transform().Position(), Target_Transform->Position(), sightBlockers);
}

void NPC_Fire_Control_CS::Advance_Timers(double dt, bool finished) {
  if (isFiring) {
    phaseTimer.Add(dt);
    // The end of the sortie closes the guns at once: no burst under the result.
    if (finished || phaseTimer.Is_Over(fireTime)) {
      isFiring = false;
      Set_Emission(false);
      isReloading = true;
      phaseTimer.Restart();
    }
  } else if (isReloading) {
    phaseTimer.Add(dt);
  }
  // Comes after the firing branch, so a reload begun there is measured from the restarted timer,
  // not from the time the burst ran up.
  if (isReloading && phaseTimer.Is_Over(Reload_Time())) {
    isReloading = false;
    isLoaded = true;
  }
}

void NPC_Fire_Control_CS::Track_Target(float dt) {
  if (!Target_Transform) {
    trackedTarget.Reset();
    return;
  }
  const Vec3 now = Target_Transform->Position();
  if (trackedTarget != Target_Transform) {
    trackedTarget = Target_Transform;
    // trackedPosition still belongs to the previous target, so a difference now would give a false
    // velocity.
    targetVelocity = Vec3(0);
  } else if (dt > 0) {
    // Moving 1.5 m in 1/60 s gives 90 m/s. A frame with dt 0 keeps the last velocity instead of
    // dividing by zero.
    targetVelocity = (now - trackedPosition) / dt;
  }
  trackedPosition = now;
}

double NPC_Fire_Control_CS::Reload_Time() const {
  return Scaled_Reload_Time(fireTime, reloadTime, Current_Factors().enemyFireRate);
}

Vec3 NPC_Fire_Control_CS::Aim_Point() const {
  if (!Target_Transform) return transform().Position();
  const Vec3 target = Target_Transform->Position();
  if (!(shellSpeed > 0) || trackedTarget != Target_Transform) return target;
  const Difficulty_Factors& level = Current_Factors();
  const Vec3 gun = transform().Position();
  float flight = glm::length(target - gun) / shellSpeed;
  // Each further pass times the shells' flight to the point laid for, which
  // is where they meet an aircraft flying straight on.
  for (int pass = 1; pass < level.enemyLeadPasses; ++pass)
    flight = glm::length(target + targetVelocity * flight - gun) / shellSpeed;
  // Scales the lead only after the passes have settled the flight time. With shells at 500 m/s, a
  // target 1000 m off crossing at 100 m/s and two passes, flight goes from 2 s to about 2.04 s; an
  // enemyLead of 0.5 then aims about 102 m ahead.
  flight *= level.enemyLead;
  return target + targetVelocity * flight;
}

void NPC_Fire_Control_CS::Start_Burst() {
  isLoaded = false;
  isFiring = true;
  phaseTimer.Restart();
  Set_Emission(true);
}

void NPC_Fire_Control_CS::Destroyed_Linkage() {
  isFiring = false;
  // Closed here because the component is destroyed next, and its Update would otherwise be what
  // ends the burst.
  Set_Emission(false);
  gameObject().scene().Destroy(*this);
}

void NPC_Fire_Control_CS::Report_Missing(const char* what, bool& reported) {
  if (reported) return;
  reported = true;
  Log::Error("NPC_Fire_Control_CS on '" + gameObject().name + "': " + what + ".");
}

}  // namespace sortie
