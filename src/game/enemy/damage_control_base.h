#pragma once
// The durability of a destructible enemy unit, and the receiver of the
// player's bullet hits. Every kind of unit (aircraft, ship, turret, props)
// derives from it; the bullets reach whichever kind is nearest up the struck
// object's ancestry.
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

 protected:
  // The set-up step, once before the first frame.
  void Start() override;

  Ref<Transform> thisTransform;
  bool isDead = false;
};

}  // namespace sortie
