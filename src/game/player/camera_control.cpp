#include "game/player/camera_control.h"

#include <string>

#include "game/core/pause_subscription.h"
#include "game/core/general_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/math/numeric.h"
#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/math/smooth_damp.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

namespace sortie {
namespace {

void Report_Missing(const char* point, const char* setting) {
  Log::Error(std::string("Player_Camera_Control_CS: the camera point '") + point +
             "' is missing; the camera stays idle. Set '" + setting + "' on the aircraft's Player_Flying_Control_CS.");
}

}  // namespace

void Player_Camera_Control_CS::Awake() { Instance = this; }

void Player_Camera_Control_CS::On_Enable() {
  Join_Pause_Event<&Player_Camera_Control_CS::Pause>(this);
}

void Player_Camera_Control_CS::On_Disable() {
  Leave_Pause_Event<&Player_Camera_Control_CS::Pause>(this);
}

void Player_Camera_Control_CS::Start() {
  thisAudioSource = gameObject().Get_Component<Audio_Source>();
  mainCamera = gameObject().Get_Component_In_Children<Camera>();
  if (mainCamera) initialFOV = mainCamera->fieldOfView;
  if (viewEnableImage) viewEnableImage->Set_Enabled(false);
}

void Player_Camera_Control_CS::Set_Targets(Ref<Transform> chase, Ref<Transform> look, Ref<Transform> fpv) {
  // Every view reads its point each frame; a rig that went live without one
  // would stop the game at the first frame. An incomplete set is not taken
  // at all, so the rig neither follows nor turns toward the half-made
  // aircraft: it stays as it was (still watching a wreck, if there is one).
  bool complete = true;
  if (!chase) Report_Missing("chaseTarget", "cameraChaseTarget"), complete = false;
  if (!look) Report_Missing("lookTarget", "cameraLookTarget"), complete = false;
  if (!fpv) Report_Missing("fpvTarget", "cameraFPVTarget"), complete = false;
  if (!complete) {
    isLiving = false;
    return;
  }
  chaseTarget = chase;
  lookTarget = look;
  fpvTarget = fpv;
  Transform& rig = transform();
  const Transform& point = *chaseTarget;
  rig.Set_Position_And_Rotation(point.Position() - point.Forward() * 200.0f,
                                Look_Rotation(point.Forward(), point.Up()));
  isLiving = true;
}

void Player_Camera_Control_CS::Player_Dead(Ref<Transform> look) {
  lookTarget = look;
  isLiving = false;
  if (isFPV) Switch_FPV();
}

void Player_Camera_Control_CS::Switch_FPV() {
  isFPV = !isFPV;
  if (isFPV) currentChaseTime = chaseTime;
  if (viewEnableImage) viewEnableImage->Set_Enabled(isFPV);
}

void Player_Camera_Control_CS::Play_Near_Miss_Sound() {
  if (!thisAudioSource) return;
  thisAudioSource->volume = Random::Range(0.5f, 1.0f);
  thisAudioSource->pitch = Random::Range(0.8f, 1.2f);
  thisAudioSource->Play_One_Shot(nearMissSound);
}

void Player_Camera_Control_CS::Pause(bool paused) { isPaused = paused; }

void Player_Camera_Control_CS::Late_Update() {
  if (isPaused) return;
  const float dt = Time::Delta_Time();
  if (isLiving) {
    if (General_Settings_CS::IsViewButtonPressing) {
      General_Settings_CS::IsViewButtonPressing = false;
      Switch_FPV();
    }
    // The aircraft can vanish under the rig (a scene change, a script): then
    // hold still rather than read a point that is gone.
    if (chaseTarget && lookTarget && fpvTarget) {
      if (isFPV) {
        Glide_Into_Cockpit(dt);
      } else {
        Chase(dt);
      }
    }
  } else {
    Watch_Wreck(dt);
  }
  Zoom(dt);
}

// The smoothing time shrinks by a second per second, so the camera glides in
// and locks to the cockpit once it reaches 0.
void Player_Camera_Control_CS::Glide_Into_Cockpit(float dt) {
  Transform& rig = transform();
  const Transform& cockpit = *fpvTarget;
  currentChaseTime = Move_Toward(currentChaseTime, 0, dt);
  rig.Set_Position(Smooth_Damp(rig.Position(), cockpit.Position(), chaseVelocity, currentChaseTime,
                               kNo_Speed_Limit, dt));
  rig.Set_Rotation(
      Slerp_Rotations(rig.Rotation(), Look_Rotation(cockpit.Forward(), cockpit.Up()), 8 * dt));
}

void Player_Camera_Control_CS::Chase(float dt) {
  Transform& rig = transform();
  rig.Set_Position(Smooth_Damp(rig.Position(), chaseTarget->Position(), chaseVelocity, chaseTime,
                               kNo_Speed_Limit, dt));
  const Vec3 up = Smooth_Damp(rig.Up(), lookTarget->Up(), rollVelocity, rollTime, kNo_Speed_Limit, dt);
  rig.Look_At(lookTarget->Position(), up);
}

void Player_Camera_Control_CS::Watch_Wreck(float dt) {
  if (!lookTarget) return;  // the wreck was removed: keep looking where we were
  Transform& rig = transform();
  const Quat watch = Look_Rotation(lookTarget->Position() - rig.Position(), Vec3(0, 1, 0));
  rig.Set_Rotation(Blend_Rotations(rig.Rotation(), watch, 2 * dt));
}

void Player_Camera_Control_CS::Zoom(float dt) {
  if (!mainCamera) return;
  const float target = General_Settings_CS::IsZoomButtonPressing ? zoomFOV : initialFOV;
  mainCamera->fieldOfView =
      Smooth_Damp(mainCamera->fieldOfView, target, zoomVelocity, 0.1f, kNo_Speed_Limit, dt);
}

Camera* Player_Camera_Control_CS::Main_Camera() const { return mainCamera.Get(); }

}  // namespace sortie
