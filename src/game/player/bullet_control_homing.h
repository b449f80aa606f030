#pragma once
// A homing bullet: it turns toward the target its gun picked, a physics
// step ahead of where the target is, harder the longer it flies. The body
// stays 2 s past its lifetime so the trail can fade out.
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
