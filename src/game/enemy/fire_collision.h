#pragma once
// The shells of one enemy gun effect: each shell that strikes the player's
// aircraft deals `attackPoint` (times the difficulty level's factor) and
// leaves an impact effect where it struck; shells that fly through the
// camera's near-miss ball are heard. Damage is counted per shell, so it
// does not depend on the frame rate or on how many colliders the aircraft
// is made of; while the sortie is finished shells deal nothing.
#include <vector>

#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/particles/particle_events.h"
#include "platform/scene/scene.h"

namespace sortie {

class Particle_System;

// What takes a shell's damage on the player's aircraft (on the struck
// object or the nearest ancestor that has one).
class Shell_Damage_Receiver {
 public:
  virtual ~Shell_Damage_Receiver() = default;
  virtual void Set_Damage(float damageValue) = 0;
  // The same hit, told with the shell's world velocity as it struck, for a
  // receiver that shows where it came from.
  virtual void Set_Damage_From(float damageValue, Vec3 shellVelocity) {
    (void)shellVelocity;
    Set_Damage(damageValue);
  }
};

// The one place where a shell's damage reaches the struck aircraft, scaled
// by the difficulty level in force; false when nothing there takes damage
// (the sea, terrain, other units, a wreck).
// A zero velocity tells nothing of where the shell came from.
bool Damage_Player(Game_Object& struck, float damage, Vec3 shellVelocity = Vec3(0));

class NPC_Fire_Collision_CS : public Behaviour, public Particle_Collision_Receiver, public Particle_Trigger_Receiver {
 public:
  Ref<Particle_System> thisParticleSystem;
  float attackPoint = 5;     // damage of one shell that strikes
  Template hitTargetPrefab;  // one where each shell strikes the aircraft
  // Left where shells fall into the sea (one per report, pointing up); none by default.
  Template waterHitPrefab;

  void On_Particle_Collision(Game_Object& other) override;
  void On_Particle_Trigger(int enteredCount) override;

  // Shells of this effect that have struck the player's aircraft and counted.
  int Shells_On_Target() const { return shellsOnTarget; }

 protected:
  void Start() override;

 private:
  std::vector<Particle_Collision_Event> collisionEvents;  // reused
  int shellsOnTarget = 0;
  bool cameraMissingReported = false;
};

}  // namespace sortie
