#pragma once
// The menu's camera: keeps its offset from the model on show and, when asked,
// circles it slowly (10 degrees a second of game time) while still facing it.
// Without a target it stays where it was placed and turns on the spot.
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace sortie {

class Transform;

class Menu_Camera_Control_CS : public Behaviour {
 public:
  Ref<Transform> chaseTarget;  // optional
  Vec3 offsetPos{0, 0, 0};     // from the target, in world axes, before the turn
  bool useRotation = false;

  static constexpr float kTurn_Speed = 10;  // degrees per second of game time

  float Turn_Angle() const { return turnAngle; }

 protected:
  void Start() override;
  void Update() override;

 private:
  Quat startRotation{1, 0, 0, 0};
  float turnAngle = 0;  // degrees, 0..360
};

}  // namespace sortie
