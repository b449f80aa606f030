#include "game/hud/reticle_control.h"

#include <cmath>

#include "game/hud/radar_control.h"
#include "game/player/player_spawner.h"
#include "platform/log/log.h"
#include "platform/math/numeric.h"
#include "platform/math/rotation.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/time/time.h"
#include "platform/ui/image.h"

namespace sortie {

void Reticle_Control_CS::Start() {
  if (reticleImage)
    reticleTransform = reticleImage->transform();
  else
    Log::Error("Reticle_Control_CS on '" + gameObject().name + "': 'reticleImage' is not set.");
  mainCamera = Camera::Main();
}

bool Reticle_Control_CS::Is_Shown() const { return reticleImage && reticleImage->Is_Enabled(); }

float Reticle_Control_CS::Local_Roll() const {
  return reticleTransform ? Signed_Angle(reticleTransform->Local_Euler_Angles().z) : 0.0f;
}

void Reticle_Control_CS::Show(bool shown) {
  if (!reticleImage) return;
  for (Image* image : reticleImage->gameObject().Get_Components_In_Children<Image>(true)) image->Set_Enabled(shown);
}

// Registry order decides between equals: an enemy only takes over when it is
// better aligned, and, within the hysteresis, also nearer.
float Reticle_Control_CS::Choose_Target_Dist(const Transform& aircraft) const {
  float dist = kDefault_Dist;
  float bestAngle = 180;
  const Radar_Control_CS* radar = Radar_Control_CS::Instance.Get();
  if (!radar) return dist;
  radar->Radar_Prop_Dic.For_Each([&](const Ref<Transform>& enemy, const Radar_Prop&) {
    if (!enemy) return;
    const Vec3 local = aircraft.Inverse_Transform_Point(enemy->Position());
    if (local.z < 0) return;
    const float angle = Angle_Between(local, Vec3(0, 0, 1));
    const float range = glm::length(local);
    if (angle >= bestAngle) return;
    if (bestAngle - angle < kHysteresis_Angle && range > dist) return;
    dist = range;
    bestAngle = angle;
  });
  return dist;
}

void Reticle_Control_CS::After_Camera_Update() {
  if (!reticleTransform) return;
  const Ref<Transform>& aircraft = Player_Spawner_CS::Player_Transform;
  if (!aircraft || aircraft->gameObject().Compare_Tag("Finish")) {
    Show(false);
    return;
  }
  targetDist = Choose_Target_Dist(*aircraft);
  // Lands within a hair of a step, so 100 m at 200 m/s is 30 frames at 1/60 s
  // and not one more for the rounding of 30 float steps.
  const float step = kEase_Speed * Time::Delta_Time();
  currentDist = std::fabs(targetDist - currentDist) <= step + 1e-4f ? targetDist
                                                                     : Move_Toward(currentDist, targetDist, step);
  if (!mainCamera) mainCamera = Camera::Main();
  if (!mainCamera) return;

  const Vec3 aim = aircraft->Position() - aircraft->Up() + aircraft->Forward() * currentDist;
  const Vec3 screen = mainCamera->World_To_Screen_Point(aim);
  // Behind the camera the point would land mirrored on the screen.
  if (screen.z <= 0) {
    Show(false);
    return;
  }
  Show(true);
  reticleTransform->Set_Position(Vec3(screen.x, screen.y, 0));
  const float roll = Signed_Angle(aircraft->Euler_Angles().z - mainCamera->transform().Euler_Angles().z);
  reticleTransform->Set_Local_Rotation(Euler(0, 0, roll));
}

}  // namespace sortie
