#pragma once
// The trigger of an enemy gun. Its target is the player's aircraft; once that
// is near enough and the gun's traverse and barrel both report themselves
// laid, the shell effects open for `fireTime` seconds, close, and stay shut
// for `reloadTime` (shortened or drawn out by the difficulty level's fire
// rate). Shells are particles, and NPC_Fire_Collision_CS on each effect
// decides what they strike.
#include <cstdint>
#include <vector>

#include "game/core/messages.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"
#include "platform/time/frame_timer.h"

namespace sortie {

class NPC_Cannon_Vertical_CS;
class NPC_Turret_Horizontal_CS;
class Particle_System;

class NPC_Fire_Control_CS : public Behaviour, public Destroyed_Linkage_Receiver {
 public:
  std::vector<Ref<Particle_System>> fireParticleSystems;  // switched together
  Ref<NPC_Turret_Horizontal_CS> turretScript;
  Ref<NPC_Cannon_Vertical_CS> cannonScript;
  float visibleDist = 200;  // fires only at a target nearer than this, metres
  float fireTime = 2;       // seconds of one burst
  float reloadTime = 2;     // seconds after a burst before the next
  // Muzzle speed of the shells, m/s: above 0 the guns aim ahead of a moving
  // target by the shells' time of flight; 0 aims at the target itself.
  float shellSpeed = 0;
  // Layers that block the gun's view of the target: while a line from the
  // gun to the target meets one of them, no burst opens. 0 (the usual) sees
  // through everything.
  int32_t sightBlockers = 0;

  // What the turret and the barrel aim at.
  Ref<Transform> Target_Transform;

  // The unit is destroyed: a burst under way ends at once.
  void Destroyed_Linkage() override;
  void Pause(bool isPaused);

  // Where the turret and the barrel point: the target, or ahead of it by
  // as much of its motion as the difficulty level lets the gunners lead.
  Vec3 Aim_Point() const;
  // Seconds shut after a burst at the level in force.
  double Reload_Time() const;

  bool Is_Loaded() const { return isLoaded; }
  // A burst is under way (the shell effects are open).
  bool Is_Firing() const { return isFiring; }

 protected:
  void On_Enable() override;
  void On_Disable() override;
  void Start() override;
  void Update() override;

 private:
  void Advance_Timers(double dt, bool finished);
  void Track_Target(float dt);
  void Start_Burst();
  void Set_Emission(bool open);
  void Report_Missing(const char* what, bool& reported);
  bool Sees_Target() const;

  Ref<Transform> thisTransform;
  bool isLoaded = true;
  bool isFiring = false;
  bool isReloading = false;
  // Scaled seconds into the burst or the reload, timed here in the Update
  // (not in a routine, which would resume after it and add a frame to each).
  Frame_Timer phaseTimer;
  Ref<Transform> trackedTarget;  // whose velocity is measured
  Vec3 trackedPosition{0};
  Vec3 targetVelocity{0};
  bool isPaused = false;
  bool aimMissingReported = false;
};

}  // namespace sortie
