#include "game/player/bullet_control_homing.h"

#include "game/mission/score_manager.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "platform/physics/rigidbody.h"
#include "platform/time/time.h"

namespace sortie {

void Player_Bullet_Control_Homing_CS::Set_Target_Transform(Ref<Transform> target) {
  targetTransform = target;
  if (target) targetPreviousPos = target->Position();
}

void Player_Bullet_Control_Homing_CS::Start() {
  thisTransform = transform();
  Player_Bullet_Control_Base_CS::Start();
}

// The object's forward is read before this step turns it: the body takes a
// new rotation now, and its velocity follows that turn one step later.
void Player_Bullet_Control_Homing_CS::Fixed_Update() {
  if (isDead) {
    // A struck or spent bullet never steers again, and such bullets linger
    // by the hundred.
    Leave_Hook(Hook::Fixed_Update);
    return;
  }
  // Each handle is looked up once (hundreds of bullets steer every step).
  Transform* target = targetTransform.Get();
  Rigidbody* bodyPtr = thisRigidbody.Get();
  Transform* selfPtr = thisTransform.Get();
  if (!target || !bodyPtr || !selfPtr) return;
  Transform& self = *selfPtr;
  Rigidbody& body = *bodyPtr;
  const float dt = Time::Fixed_Delta_Time();

  const Vec3 targetPos = target->Position();
  const Vec3 aimPoint = targetPos + (targetPos - targetPreviousPos);
  const Vec3 forwardBefore = self.Forward();
  const Vec3 toAim = aimPoint - body.Position();
  // Ahead when its local z is above 0: for a bullet of positive scale that is
  // the sign of this product, without inverting the whole placement.
  if (glm::dot(toAim, forwardBefore) > 0) {
    homingRate = Move_Toward(homingRate, 1.0f, homingTimeSpeed * dt);
    const Quat desired = Look_Rotation(toAim);
    self.Set_Rotation(Blend_Rotations(self.Rotation(), desired, homingRotationSpeed * homingRate * dt));
    body.velocity = forwardBefore * glm::length(body.velocity);
  }
  targetPreviousPos = targetPos;
}

Routine Player_Bullet_Control_Homing_CS::Delete_Timer() {
  co_await Wait_Seconds{lifeTime};
  if (Score_Manager_CS* score = Score_Manager_CS::Instance.Get()) score->Bullet_Destroyed(bornFrame);
  if (!isDead) {
    isDead = true;
    Remove_Body();
  }
  co_await Wait_Seconds{2.0};
  gameObject().scene().Destroy(gameObject());
}

}  // namespace sortie
