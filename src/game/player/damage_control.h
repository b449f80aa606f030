#pragma once
// The player's aircraft's hit points and its end. Damage turns the smoke dark
// below half and lights the fires below a quarter; the aircraft is lost when
// the hit points run out, when it flies into anything solid, or when it sinks
// below the sea. The airframe then comes apart in pieces that carry its
// momentum; the camera watches the wreck, the engine goes quiet, the tag
// "Finish" marks it for everyone who tracks it, and the referee is told.
#include <vector>

#include "game/enemy/fire_collision.h"
#include "game/player/loss_cause.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene.h"

namespace sortie {

class Particle_System;

class Player_Damage_Control_CS : public Behaviour, public Collision_Receiver, public Shell_Damage_Receiver {
 public:
  // As authored until the aircraft starts; from then on the hit points left,
  // at the difficulty level in force (its factor times the authored ones
  // when full).
  float hitPoint = 100;
  Template explosionPrefab;
  Template waterSplashPrefab;
  Ref<Transform> mainPart;  // the fuselage: the camera watches it fall
  std::vector<Ref<Transform>> subParts;
  std::vector<Ref<Particle_System>> smokeParticleSystems;
  Vec4 damagedSmokeColor{0, 0, 0, 0.1f};
  std::vector<Ref<Particle_System>> dyingParticleSystems;

  // Enemy shells: takes `damageValue` off the hit points.
  void Set_Damage(float damageValue) override;
  // The same, and the HUD marks where the shell came from.
  void Set_Damage_From(float damageValue, Vec3 shellVelocity) override;
  void On_Collision_Enter(const Collision& collision) override;
  void Pause(bool isPaused);

  bool Is_Dead() const { return isDead; }
  // Why it was lost; None while it flies.
  Loss_Cause Loss() const { return lossCause; }
  // What flying into `collision` would be reported as.
  static Loss_Cause Cause_Of_Contact(const Collision& collision);
  bool Is_Damaged() const { return isDamaged; }
  bool Is_Dying() const { return isDying; }
  // The hit points of the full gauge at the level in force.
  float Full_Hit_Point() const { return initialHitPoint; }
  Vec3 Current_Velocity() const { return currentVelocity; }

 protected:
  void On_Enable() override;
  void On_Disable() override;
  void Start() override;
  void Update() override;

 private:
  bool Is_Own_Or_Harmless(const Collision& collision) const;
  void Damaged();
  void Dying();
  void Destroyed(Loss_Cause cause);
  void Show_Hit_Points() const;
  void Apply_Difficulty();
  void Break_Away(Transform& part, bool pushedOut);

  Ref<Transform> thisTransform;
  bool isDead = false;
  Loss_Cause lossCause = Loss_Cause::None;
  bool isDamaged = false;
  bool isDying = false;
  float initialHitPoint = 100;
  float authoredHitPoint = 100;
  float appliedHitPointFactor = 1;  // the level's factor hitPoint carries
  Vec3 currentVelocity{0};
  Vec3 prevousPos{0};
  bool isPaused = false;
  bool seaLevelMissingReported = false;
};

}  // namespace sortie
