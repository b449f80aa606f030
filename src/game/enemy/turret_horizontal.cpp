/*
 * Turns a turret in yaw toward the fire control's aim point. Each Update takes the aim point into
 * the parent's space, derives a bearing, moves angleY toward it by at most one step and writes the
 * rotation, then sets Is_Ready from the angle still left. Start must have read the mounting angles
 * first, as the arc is measured from them. Pausing freezes both the yaw and Is_Ready.
 */
#include "game/enemy/turret_horizontal.h"

#include <algorithm>
#include <cmath>

#include "game/core/pause_subscription.h"
#include "game/enemy/fire_control.h"
#include "platform/log/log.h"
#include "platform/math/numeric.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"

namespace sortie {

void NPC_Turret_Horizontal_CS::On_Enable() {
  Join_Pause_Event<&NPC_Turret_Horizontal_CS::Pause>(this);
}

void NPC_Turret_Horizontal_CS::On_Disable() {
  Leave_Pause_Event<&NPC_Turret_Horizontal_CS::Pause>(this);
}

void NPC_Turret_Horizontal_CS::Pause(bool paused) { isPaused = paused; }

void NPC_Turret_Horizontal_CS::Start() {
  thisTransform = transform();
  parentTransform = Ref<Transform>(transform().Parent());
  currentLocalAngles = transform().Local_Euler_Angles();
  // Read back as 0..360, a yaw of 0 may come out as 359.99998: fold it, so
  // the arc sits round the true mounting direction.
  mountYaw = Signed_Angle(currentLocalAngles.y);
  angleY = mountYaw;
  if (limitFlag && limitAngles.x > limitAngles.y)
    Log::Error("NPC_Turret_Horizontal_CS on '" + gameObject().name +
               "': 'limitAngles' has its minimum above its maximum; the turret keeps to the maximum.");
}

float NPC_Turret_Horizontal_CS::Local_Yaw() const { return Signed_Angle(angleY); }

void NPC_Turret_Horizontal_CS::Update() {
  if (isPaused) return;
  if (!fireControlScript) {
    if (!missingReported)
      Log::Error("NPC_Turret_Horizontal_CS on '" + gameObject().name + "': 'fireControlScript' is not set.");
    missingReported = true;
    return;
  }
  const Ref<Transform>& target = fireControlScript->Target_Transform;
  if (!target) return;

  const Vec3 aim = fireControlScript->Aim_Point();
  const Vec3 l = parentTransform ? parentTransform->Inverse_Transform_Point(aim) : aim;
  // Yaw 0 is the parent's +z and grows toward +x: a local point (10, 0, 10) gives 45 degrees,
  // (-10, 0, 10) gives -45.
  const float bearing = Sign(l.x) * Angle_Between(Vec2(l.x, l.z), Vec2(0, 1));
  const float step = rotationSpeed * Time::Delta_Time();
  if (limitFlag) {
    // Linear within the arc, which is relative to the mount: a turret
    // facing aft or abeam covers its own side, not the bow's.
    const float relative = angleY - mountYaw;
    // Mounted at 180 with a bearing of -170, the wanted offset is +10, not -350. angleY may then
    // reach 190, which Local_Yaw folds back to -170.
    const float wanted = Delta_Angle(mountYaw, bearing);
    const float moved = Move_Toward(relative, wanted, step);
    const float clamped = moved < limitAngles.x ? limitAngles.x : (moved > limitAngles.y ? limitAngles.y : moved);
    angleY = mountYaw + clamped;
  } else {
    angleY = Move_Toward_Angle(angleY, bearing, step);
  }
  // Pitch and roll come from the angles stored at the start and yaw from angleY; nothing is read
  // back, so conversion errors can't build up.
  transform().Set_Local_Euler_Angles(Vec3(currentLocalAngles.x, angleY, currentLocalAngles.z));
  // Measured to the true bearing, not the clamped one: stopped at 90 with the target at 120, the
  // turret is 30 degrees off and not ready at an openFireAngle of 10.
  Is_Ready = std::abs(Delta_Angle(angleY, bearing)) < openFireAngle;
}

void NPC_Turret_Horizontal_CS::Destroyed_Linkage() { gameObject().scene().Destroy(*this); }

}  // namespace sortie
