/*
 * Turns smoothed stick input into motion once a frame. Set_Input comes first in Update, because
 * the throttle, yaw, levelling and aim assist all read the inputAxis or isBoosting it writes.
 * Throttle_And_Fuel then picks targets that Update eases speed, engine pitch and vignette toward.
 * The transform changes in sequence, each rotation starting from the attitude the last one left,
 * with aim assist at the end. Start must have run before Update, which dereferences thisTransform
 * unchecked.
 */
#include "game/player/flying_control.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/game_controller.h"
#include "game/core/pause_subscription.h"
#include "game/core/general_settings.h"
#include "game/hud/boost_indicator.h"
#include "game/hud/locked_marker_control.h"
#include "game/hud/radar_control.h"
#include "game/mission/score_manager.h"
#include "game/player/camera_control.h"
#include "platform/log/log.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "platform/math/smooth_damp.h"
#include "platform/object/game_object.h"
#include "platform/particles/particle_system.h"
#include "platform/render/post_processing.h"
#include "platform/time/frame_timer.h"
#include "platform/time/time.h"
#include "platform/ui/on_screen_joystick.h"

namespace sortie {
namespace {

// Move toward in double, arriving within the engine's wait tolerance: float
// steps summed a frame at a time would fall short by a hair and arrive a
// frame late, so the easing lands where exact arithmetic puts it.
double Ease_Toward(double current, double target, double step) {
  // Returns the target itself rather than a near value, so a drained gauge is exactly 0 and fails
  // the `> 0` test in Throttle_And_Fuel.
  if (std::abs(target - current) <= step + Frame_Timer::kTolerance) return target;
  return current + (target > current ? step : -step);
}

// Subtracting the threshold avoids a jump at the edge of the zone: with 0.1, an input of 0.1 gives
// 0, 0.5 gives 0.4 and -1 gives -0.9.
float Dead_Zone(float value, float threshold) {
  if (std::abs(value) < threshold) return 0;
  return value - threshold * Sign(value);
}

}  // namespace

void Player_Flying_Control_CS::On_Enable() {
  Join_Pause_Event<&Player_Flying_Control_CS::Pause>(this);
}

void Player_Flying_Control_CS::On_Disable() {
  Leave_Pause_Event<&Player_Flying_Control_CS::Pause>(this);
}

void Player_Flying_Control_CS::Start() {
  thisTransform = transform();
  if (Game_Controller_CS::Instance) joystick = Game_Controller_CS::Instance->Joystick;
  if (Player_Camera_Control_CS::Instance) {
    Player_Camera_Control_CS& rig = *Player_Camera_Control_CS::Instance;
    rig.Set_Targets(cameraChaseTarget, cameraLookTarget, cameraFPVTarget);
    postProcessingVignette = rig.gameObject().Get_Component_In_Children<Post_Processing_Volume>(true);
  }
  // Starts at the configured cruise speed, not the member's default, so the first frames show no
  // easing.
  currentSpeed = standardSpeed;
  Report_Missing_Scene_Parts();
}

// Every mission scene has these. Without one the aircraft still flies, but
// the scene is wrong: say so once for each aircraft, not once a frame.
void Player_Flying_Control_CS::Report_Missing_Scene_Parts() const {
  const std::string who = "Player_Flying_Control_CS on '" + gameObject().name + "': the scene has no ";
  if (!joystick) Log::Error(who + "on-screen stick (the scene controller's 'Joystick'); the stick does nothing.");
  if (!Player_Camera_Control_CS::Instance) Log::Error(who + "camera rig; no camera follows the aircraft.");
  if (!Score_Manager_CS::Instance) Log::Error(who + "score manager; boosting is not counted.");
  if (!UI_Boost_Indicator_CS::Instance) Log::Error(who + "boost gauge.");
  if (!Locked_Marker_Control_CS::Instance) Log::Error(who + "lock marker.");
  if (!Radar_Control_CS::Instance) Log::Error(who + "radar; novice mode locks onto nothing.");
}

void Player_Flying_Control_CS::Set_Input() {
  const float dt = Time::Delta_Time();
  const float stickH = joystick ? joystick->Horizontal() : 0.0f;
  const float stickV = joystick ? joystick->Vertical() : 0.0f;
  float h = Dead_Zone(stickH, joystickThreshold);
  // Inverted before the halving below, so the slower rate belongs to nose-down and not to one side
  // of the stick. An upright 1 becomes 0.9 after a 0.1 dead zone, then 0.45, and 0.1125 with zoom.
  float p = General_Settings_CS::Current_Option_Data.Invert_Pitch ? -stickV : stickV;
  p = Dead_Zone(p, joystickThreshold);
  if (p > 0) p *= 0.5f;  // nose down at half rate
  if (General_Settings_CS::IsZoomButtonPressing) {
    h *= 0.5f;
    p *= 0.25f;
  }
  // Letting go is felt at once; deflecting eases in.
  inputAxis.x = h == 0 ? 0 : Move_Toward(inputAxis.x, h, 4 * dt);
  // Comparing with exactly 0 works because Dead_Zone returns a plain 0 inside its threshold.
  // Easing from 0 to a full pull of -0.9 takes 0.45 s.
  inputAxis.y = p == 0 ? 0 : Move_Toward(inputAxis.y, p, 2 * dt);
  isBoosting = General_Settings_CS::IsBoostButtonPressing;
}

void Player_Flying_Control_CS::Update() {
  if (isPaused) return;
  const float dt = Time::Delta_Time();
  Set_Input();

  // Left unset here; both branches of Throttle_And_Fuel must assign all three.
  float targetSpeed, targetPitch, targetVignette;
  Throttle_And_Fuel(dt, targetSpeed, targetPitch, targetVignette);
  if (UI_Boost_Indicator_CS::Instance) UI_Boost_Indicator_CS::Instance->Set_Slider(Boost_Fuel_Rate());
  if (engineAudioSource)
    engineAudioSource->pitch = Move_Toward(engineAudioSource->pitch, targetPitch, 0.2f * dt);
  if (postProcessingVignette) {
    float& intensity = postProcessingVignette->vignette.intensity;
    intensity = Move_Toward(intensity, targetVignette, 0.4f * dt);
  }
  // With the defaults, going from 40 to 60 takes 0.4 s.
  currentSpeed = Ease_Toward(currentSpeed, targetSpeed, double(accelerationRate) * dt);

  Transform& t = *thisTransform;
  // Moves along the nose as last frame left it; the rotations below change the path from the next
  // frame on.
  t.Set_Position(t.Position() + t.Forward() * Current_Speed() * dt);
  t.Rotate(Vec3(0, 0, 1), -inputAxis.x * rollSpeed * dt, Space::Self);
  t.Rotate(Vec3(1, 0, 0), inputAxis.y * pitchSpeed * dt, Space::Self);
  Bank_Coupled_Yaw(dt);
  Level_Wings(dt);

  Follow_Novice_Option();
  if (isNoviceMode) Aim_Assist();
}

void Player_Flying_Control_CS::Throttle_And_Fuel(float dt, float& targetSpeed, float& targetPitch,
                                                 float& targetVignette) {
  // With the button held on an empty gauge this falls through to cruise, and stays there until
  // release lets fuel return.
  if (isBoosting && boostFuelRate > 0) {
    targetSpeed = boostSpeed;
    targetPitch = boostAudioPitch;
    Set_Boost_Emission(true);
    boostFuelRate = Ease_Toward(boostFuelRate, 0, double(boostCostRate) * dt);
    if (Score_Manager_CS::Instance) Score_Manager_CS::Instance->Player_Boost();
    targetVignette = 0.4f;
  } else {
    targetSpeed = standardSpeed;
    // A dive revs the engine up as if boosting, a hard pull drags it down.
    const float noseDown = Signed_Angle(thisTransform->Euler_Angles().x);
    // With the default pitches, a nose 30° down gives 1.25.
    const float basePitch =
        noseDown > 0 ? Lerp(standardAudioPitch, boostAudioPitch, noseDown / 60) : standardAudioPitch;
    // Only the size of the input counts, so pushing lowers the pitch too: 0.5 either way scales it
    // by 0.9.
    targetPitch = basePitch * (1 - 0.2f * std::min(std::abs(inputAxis.y), 1.0f));
    Set_Boost_Emission(false);
    targetVignette = 0;
    // An empty gauge refills only once the button is up.
    if (!isBoosting) boostFuelRate = Ease_Toward(boostFuelRate, 1, double(boostRecoverRate) * dt);
  }
}

void Player_Flying_Control_CS::Bank_Coupled_Yaw(float dt) {
  Transform& t = *thisTransform;
  const float bankEuler = t.Euler_Angles().z;
  // A bank of 135° mirrors to 45° and a fully inverted 180° to 0, so flying upside down with level
  // wings does not turn.
  float bank = Signed_Angle(bankEuler);
  // Beyond vertical the bank is mirrored back into -90..90.
  if (std::abs(bank) > 90) bank = -Signed_Angle(bankEuler - 180);
  // Full rate comes at 45° of bank. Pitch input weakens the turn: 22.5° gives 0.5, and 0.25 with
  // inputAxis.y at 0.5.
  const float targetYawRate = std::clamp(bank / 45 * (1 - std::abs(inputAxis.y)), -1.0f, 1.0f);
  currentYawRate = Move_Toward(currentYawRate, targetYawRate, 10 * dt);

  const float turn = -yawSpeed * currentYawRate * dt;  // a left bank turns left
  if (isNoviceMode) {
    // About the world's vertical a banked turn changes heading alone; about the aircraft's own
    // axis, as below, it also tips the nose up or down.
    t.Rotate(Vec3(0, 1, 0), turn, Space::World);
  } else {
    t.Rotate(Vec3(0, 1, 0), turn * 0.5f, Space::Self);
  }
}

void Player_Flying_Control_CS::Level_Wings(float dt) {
  if (General_Settings_CS::IsJoystickTouching) return;
  // A nonzero lockRotationSpeed means Steer was banking the aircraft last frame, and levelling
  // would work against it.
  if (glm::dot(inputAxis, inputAxis) >= 1e-10f || lockRotationSpeed != 0) return;
  Transform& t = *thisTransform;
  Vec3 euler = t.Euler_Angles();
  euler.z = Move_Toward_Angle(euler.z, 0, returnRollSpeed * dt);
  t.Set_Euler_Angles(euler);
}

void Player_Flying_Control_CS::Follow_Novice_Option() {
  const bool option = General_Settings_CS::Current_Option_Data.Novice_Mode;
  if (option == isNoviceMode) return;
  isNoviceMode = option;
  previousLockedTarget.Reset();
  lockRotationSpeed = 0;
  // Aim_Assist stops running once the mode is off, so the marker has to be cleared here.
  if (!isNoviceMode && Locked_Marker_Control_CS::Instance) Locked_Marker_Control_CS::Instance->Set_Target(nullptr);
}

void Player_Flying_Control_CS::Aim_Assist() {
  const float dt = Time::Delta_Time();
  // Steer also divides by dt to get the target's velocity, so a zero step must not reach it.
  if (dt == 0) return;  // paused through the time scale
  const Ref<Transform> target = Get_Locked_Target();
  if (!target) {
    previousLockedTarget.Reset();
    lockRotationSpeed = 0;
  } else {
    // Steering waits for a second frame on the same target: previousLockedTargetPos would
    // otherwise belong to another unit, and the difference would pass for a huge velocity.
    if (target == previousLockedTarget && glm::length(inputAxis) == 0) {
      Steer(dt);
    } else {
      lockRotationSpeed = 0;
    }
    previousLockedTarget = target;
    // Stored after Steer, which needs the old position, and also while the player steers, so it is
    // one frame old when the assist resumes.
    previousLockedTargetPos = target->Position();
  }
  if (Locked_Marker_Control_CS::Instance) Locked_Marker_Control_CS::Instance->Set_Target(target);
}

// Turns onto the locked target's lead point with a strength that builds over
// a second, banking into the turn.
void Player_Flying_Control_CS::Steer(float dt) {
  Transform& t = *thisTransform;
  const Vec3 position = t.Position();
  const Vec3 targetPosition = previousLockedTarget->Position();
  lockRotationSpeed = std::clamp(lockRotationSpeed + 8 * dt, 0.0f, 8.0f);

  // The lead uses the present distance: at 300 m and 600 m/s it is 0.5 s, so a target moving at 40
  // m/s is led by 20 m.
  const float leadTime = glm::distance(position, targetPosition) / bulletSpeed;
  const Vec3 targetVelocity = (targetPosition - previousLockedTargetPos) / dt;
  const Vec3 aimDirection = targetPosition + targetVelocity * leadTime - position;
  // Sitting on the aim point gives no direction to look along; a look
  // rotation would then snap the aircraft to face north.
  if (glm::dot(aimDirection, aimDirection) < 1e-8f) return;
  const Quat wanted = Look_Rotation(aimDirection, t.Up());
  // At full strength and 1/60 s the blend factor is 8/60, about 0.13 a frame.
  t.Set_Rotation(Blend_Rotations(t.Rotation(), wanted, lockRotationSpeed * dt));

  Vec3 euler = t.Euler_Angles();
  const float headingError = Delta_Angle(euler.y, Euler_Angles(wanted).y);
  // A heading error of 5° asks for 30° of bank, 10° or more for the full 60°. The error is what
  // remains after the blend above, so the bank eases off as the nose comes round.
  const float wantedBank = -Sign(headingError) * 60 * std::min(std::abs(headingError) / 10, 1.0f);
  euler.z = Smooth_Damp_Angle(euler.z, wantedBank, rollVelocity, 0.5f, kNo_Speed_Limit, dt);
  t.Set_Euler_Angles(euler);
}

void Player_Flying_Control_CS::Destroyed_Linkage() {
  // The lock marker lives on the HUD, outside this tree.
  if (Locked_Marker_Control_CS::Instance) Locked_Marker_Control_CS::Instance->Destroyed_Linkage();
  Set_Boost_Emission(false);
  if (engineAudioSource) engineAudioSource->Stop();
  // Set outright, since Update will not be there to ease it down.
  if (postProcessingVignette) postProcessingVignette->vignette.intensity = 0;
  Set_Enabled(false);
}

void Player_Flying_Control_CS::Pause(bool paused) {
  isPaused = paused;
  // The flag only halts Update; the looping engine sound has to be silenced separately.
  if (engineAudioSource) engineAudioSource->Set_Enabled(!paused);
}

float Player_Flying_Control_CS::Vignette_Intensity() const {
  return postProcessingVignette ? postProcessingVignette->vignette.intensity : 0.0f;
}

void Player_Flying_Control_CS::Set_Boost_Emission(bool on) {
  if (boostParticleSystem) boostParticleSystem->emission.enabled = on;
}

}  // namespace sortie
