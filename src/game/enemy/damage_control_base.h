#pragma once
// The durability of a destructible enemy unit, and the receiver of the
// player's bullet hits. Every kind of unit (aircraft, ship, turret, props)
// derives from it; the bullets reach whichever kind is nearest up the struck
// object's ancestry. This base kind is the ground unit: it throws its parts
// outward when destroyed and leaves its object behind as a wreck.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"
#include "platform/scene/scene.h"

namespace sortie {

class NPC_Damage_Control_Base_CS : public Behaviour {
 public:
  float hitPoint = 100;
  Template explosionPrefab;
  std::vector<Ref<Transform>> blowUpParts;

  // One hit: `bulletFlyingDist` metres flown by the bullet (for the score),
  // `damageValue` taken off the durability. Ignored once the unit is dead.
  virtual void Set_Damage(float bulletFlyingDist, float damageValue);

  bool Is_Dead() const { return isDead; }

  // Speed given to a blown-up part, away from the unit's centre.
  static constexpr float kBlow_Up_Speed = 10;
  static constexpr float kPart_Mass = 1000;
  static constexpr float kMax_Spin = 5;  // rad/s on each axis

 protected:
  // The set-up step, once before the first frame.
  void Start() override;
  // Each kind's own ending: falling parts, a sinking, a fire on the deck.
  virtual void Destroyed();

  // Books the kill through the unit's identity (on this object or above).
  void Send_Score(float bulletFlyingDist);
  // The ground unit's destruction short of its message: dead, parts thrown,
  // clip player stopped, explosion left under the unit.
  void Blow_Up();
  // The damage control goes; the object stays as the wreck.
  void Remove_Self();
  // Unit vector from `from` to `to`, zero when the two (nearly) coincide.
  static Vec3 Outward(Vec3 from, Vec3 to);
  static Vec3 Random_Spin();
  // A piece thrown off by the destruction: every object of it that has a
  // collider moves to the wrecks' layer, which the player's aircraft
  // passes through.
  static void Mark_As_Wreck(Transform& part);

  Ref<Transform> thisTransform;
  bool isDead = false;
};

}  // namespace sortie
