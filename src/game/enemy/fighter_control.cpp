/*
 * While unpaused, Update picks a point and a speed, and Steer turns, accelerates and moves the
 * fighter toward it. The point is the player's position raised to the altitude floor, a spot
 * straight ahead while breaking away, or the starting position when there is nobody to chase or
 * the sortie is finished. A target is taken in one frame and chased from the next. Steering turns
 * the object itself, while banking only rolls the separate model.
 */
#include "game/enemy/fighter_control.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_controller.h"
#include "game/core/pause_subscription.h"
#include "game/mission/score_manager.h"
#include "game/player/player_spawner.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "platform/math/smooth_damp.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace sortie {
namespace {

constexpr const char* kFinish_Tag = "Finish";

bool Sortie_Finished() {
  const Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
  // Without a score manager the sortie counts as still running.
  return score && score->Is_Finished;
}

float Minimum_Altitude() {
  const Game_Controller_CS* controller = Game_Controller_CS::Instance.Get();
  return controller ? controller->Fighter_Minimum_Altitude : 70.0f;
}

// Yaw about world up, growing toward the right seen from above.
float Heading_Of(Vec3 forward) { return std::atan2(forward.x, forward.z) * kRad_To_Deg; }

}  // namespace

void NPC_Fighter_Control_CS::On_Enable() {
  Join_Pause_Event<&NPC_Fighter_Control_CS::Pause>(this);
}

void NPC_Fighter_Control_CS::On_Disable() {
  Leave_Pause_Event<&NPC_Fighter_Control_CS::Pause>(this);
}

void NPC_Fighter_Control_CS::Pause(bool paused) { isPaused = paused; }

void NPC_Fighter_Control_CS::Start() {
  thisTransform = transform();
  initialPos = transform().Position();
}

void NPC_Fighter_Control_CS::Destroyed_Linkage() { gameObject().scene().Destroy(*this); }

float NPC_Fighter_Control_CS::Model_Roll() const {
  if (!rootTransform) return 0;
  return Signed_Angle(rootTransform->Local_Euler_Angles().z);
}

void NPC_Fighter_Control_CS::Update() {
  if (isPaused || !thisTransform) return;
  const float dt = Time::Delta_Time();
  if (!Sortie_Finished()) {
    if (targetTransform) {
      // A destroyed aircraft is let go at once, and the fighter holds its
      // course for that frame.
      if (targetTransform->gameObject().Compare_Tag(kFinish_Tag)) {
        targetTransform = nullptr;
        isBreakingAway = false;
        return;
      }
      const Vec3 target = targetTransform->Position();
      const float floor = Minimum_Altitude();
      const Vec3 aim(target.x, std::max(target.y, floor), target.z);
      const float distance = glm::distance(thisTransform->Position(), aim);
      // At 50 m the share is 0.5, which in the default range gives 30 + 0.5 * 25 = 42.5 m/s.
      const float share = std::min(distance / kFull_Speed_Distance, 1.0f);
      // Measured to the player's real position, not the raised aim. With the player at 20 m, the
      // floor at 70 m and the fighter right above at 70 m, the aim is 0 m away but the separation
      // is 50 m.
      Judge_Break_Away(glm::distance(thisTransform->Position(), target));
      Steer(isBreakingAway ? Ahead_On_Heading(floor) : aim, speedRange.x + share * (speedRange.y - speedRange.x), dt);
      return;
    }
    const Ref<Transform>& player = Player_Spawner_CS::Player_Transform;
    if (player && !player->gameObject().Compare_Tag(kFinish_Tag)) {
      targetTransform = player;
      return;
    }
  }
  isBreakingAway = false;
  Steer(initialPos, speedRange.x, dt);
}

// Two thresholds keep the state from flickering: by default, at 100 m a chasing fighter keeps
// chasing and one breaking away keeps going.
void NPC_Fighter_Control_CS::Judge_Break_Away(float separation) {
  if (isBreakingAway)
    isBreakingAway = separation < rejoinDistance;
  else
    isBreakingAway = separation < breakAwayDistance;
}

Vec3 NPC_Fighter_Control_CS::Ahead_On_Heading(float floor) const {
  const Vec3 position = thisTransform->Position();
  const Vec3 forward = thisTransform->Forward();
  Vec3 level(forward.x, 0, forward.z);
  // Straight up or down has no heading to hold: keep the way it points.
  level = glm::length(level) > 1e-4f ? glm::normalize(level) : forward;
  Vec3 ahead = position + level * kLook_Ahead;
  // Aiming at its own height levels the fighter off; below the floor the point lies higher and it
  // climbs.
  ahead.y = std::max(position.y, floor);
  return ahead;
}

void NPC_Fighter_Control_CS::Steer(Vec3 point, float wantedSpeed, float dt) {
  Transform& self = *thisTransform;
  const Quat current = self.Rotation();
  const Vec3 toPoint = point - self.Position();
  // Right on the point there is no way to look; the fighter flies on as it is.
  const Quat wanted = glm::length(toPoint) > 1e-4f ? Look_Rotation(toPoint) : current;
  // A share of the remaining turn, so the turn eases off as the facing nears: at 0.3 and 0.02 s it
  // is 0.006 a frame.
  const Quat turned = Blend_Rotations(current, wanted, rotationSpeed * dt);
  self.Set_Rotation(turned);
  currentSpeed = Move_Toward(currentSpeed, wantedSpeed, kAcceleration * dt);
  // Movement follows the new facing rather than the line to the point, so the path curves.
  const Vec3 forward = turned * Vec3(0, 0, 1);
  self.Set_Position(self.Position() + forward * currentSpeed * dt);

  if (!rootTransform) return;
  const float headingError = Delta_Angle(Heading_Of(forward), Heading_Of(wanted * Vec3(0, 0, 1)));
  // An error of 22.5 degrees gives 60 * 0.5 = 30 degrees of roll, opposite in sign; from 45
  // degrees on the roll stays at 60.
  const float bank =
      -Sign(headingError) * kMax_Bank * std::min(std::fabs(headingError) / kFull_Bank_Heading_Error, 1.0f);
  const Vec3 model = rootTransform->Local_Euler_Angles();
  const float roll = Smooth_Damp_Angle(model.z, bank, rollVelocity, kBank_Smooth_Time, kNo_Speed_Limit, dt);
  rootTransform->Set_Local_Euler_Angles(Vec3(model.x, model.y, roll));
}

}  // namespace sortie
