#pragma once
// A bullet that steers toward a target chosen by the fire control, aiming
// one physics step ahead of it, with a turning strength that builds up over
// the flight. Its body lingers 2 s past its lifetime so the trail can fade.
#include "game/player/bullet_control_base.h"
#include "platform/object/transform.h"

namespace sortie {

class Player_Bullet_Control_Homing_CS : public Player_Bullet_Control_Base_CS {
 public:
  float homingRotationSpeed = 10;  // blend factor per second at full rate
  float homingTimeSpeed = 0.5f;    // growth of the rate per second

  // Before the launch step; a missing target is allowed (it flies straight).
  void Set_Target_Transform(Ref<Transform> target);

  const Ref<Transform>& Target_Transform() const { return targetTransform; }
  float Homing_Rate() const { return homingRate; }

 protected:
  void Start() override;
  void Fixed_Update() override;
  Routine Delete_Timer() override;

 private:
  Ref<Transform> thisTransform;
  Ref<Transform> targetTransform;
  float homingRate = 0;
  Vec3 targetPreviousPos{0};
};

}  // namespace sortie
