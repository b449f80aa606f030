/*
 * Pitches a barrel toward the fire control's aim point at a limited speed and within its limits,
 * and sets Is_Ready when it points closely enough. Set_Up must run before the angles are used;
 * both Start and Destroyed_Linkage call it.
 */
#include "game/enemy/cannon_vertical.h"

#include <algorithm>
#include <cmath>

#include "game/core/pause_subscription.h"
#include "game/enemy/fire_control.h"
#include "platform/log/log.h"
#include "platform/math/numeric.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace sortie {
namespace {
constexpr float kDegrees = 57.29578f;
}  // namespace

void NPC_Cannon_Vertical_CS::On_Enable() {
  Join_Pause_Event<&NPC_Cannon_Vertical_CS::Pause>(this);
}

void NPC_Cannon_Vertical_CS::On_Disable() {
  Leave_Pause_Event<&NPC_Cannon_Vertical_CS::Pause>(this);
}

void NPC_Cannon_Vertical_CS::Pause(bool paused) { isPaused = paused; }

void NPC_Cannon_Vertical_CS::Start() { Set_Up(); }

// Also run by a destruction that comes before the first frame, so the limits
// are negated exactly once.
void NPC_Cannon_Vertical_CS::Set_Up() {
  if (isSetUp) return;
  isSetUp = true;
  thisTransform = transform();
  parentTransform = Ref<Transform>(transform().Parent());
  currentLocalAngles = transform().Local_Euler_Angles();
  angleX = Signed_Angle(currentLocalAngles.x);
  // Authored angles count upward, local pitch downward. Limits of x = -5 and y = 80 become 5 and
  // -80, so the pitch stays between -80 and 5.
  limitAngles = -limitAngles;
  if (limitAngles.y > limitAngles.x)
    Log::Error("NPC_Cannon_Vertical_CS on '" + gameObject().name +
               "': 'limitAngles' has its depression above its elevation; the barrel keeps to the depression.");
}

void NPC_Cannon_Vertical_CS::Write_Pitch() {
  transform().Set_Local_Euler_Angles(Vec3(angleX, currentLocalAngles.y, currentLocalAngles.z));
}

void NPC_Cannon_Vertical_CS::Update() {
  if (isPaused) return;
  if (!fireControlScript) {
    if (!missingReported)
      Log::Error("NPC_Cannon_Vertical_CS on '" + gameObject().name + "': 'fireControlScript' is not set.");
    missingReported = true;
    return;
  }
  const Ref<Transform>& target = fireControlScript->Target_Transform;
  if (!target) return;

  const Vec3 aim = fireControlScript->Aim_Point();
  // The aim point is taken into the parent's space, where the barrel's local position and pitch
  // are measured.
  const Vec3 l = parentTransform ? parentTransform->Inverse_Transform_Point(aim) : aim;
  const Vec3 c = transform().Local_Position();
  const float distance = glm::length(c - l);
  if (!(distance > 0)) return;  // the target at the pivot gives no direction
  // A target 30 above the pivot at distance 60 gives asin(0.5), so -30 degrees.
  const float wanted = -std::asin(std::clamp((l.y - c.y) / distance, -1.0f, 1.0f)) * kDegrees;
  // The min below keeps the clamp's bounds in order, as std::clamp requires.
  const float moved = Move_Toward_Angle(angleX, wanted, rotationSpeed * Time::Delta_Time());
  // Pitch grows downward: the elevation limit is the lower bound.
  angleX = std::clamp(moved, std::min(limitAngles.y, limitAngles.x), limitAngles.x);
  Write_Pitch();
  // Compared with the unclamped angle, so a target well outside the limits does not make the gun
  // ready.
  Is_Ready = std::abs(Delta_Angle(angleX, wanted)) < openFireAngle;
}

void NPC_Cannon_Vertical_CS::Destroyed_Linkage() {
  // Needed first, as limitAngles.x is the lowest pitch only once negated.
  Set_Up();
  angleX = limitAngles.x;
  Write_Pitch();
  gameObject().scene().Destroy(*this);
}

}  // namespace sortie
