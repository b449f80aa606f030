#include "game/player/fire_control.h"

#include <string>

#include "game/core/pause_subscription.h"
#include "game/core/general_settings.h"
#include "game/hud/barrel_indicator.h"
#include "game/hud/radar_control.h"
#include "game/mission/score_manager.h"
#include "game/player/bullet_control_homing.h"
#include "game/player/target_search.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/math/numeric.h"
#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/time/time.h"

namespace sortie {
void Player_Fire_Control_CS::Start() {
  thisTransform = transform();
  const std::string who = "Player_Fire_Control_CS on '" + gameObject().name + "': ";
  if (!bulletPrefab) Log::Error(who + "'bulletPrefab' is not set; salvos create no bullets.");
  for (size_t i = 0; i < firePointTranforms.size(); ++i)
    if (!firePointTranforms[i]) Log::Error(who + "fire point " + std::to_string(i) + " of 'firePointTranforms' is not set.");
  if (audioClip && !fireAudioSource) Log::Error(who + "'fireAudioSource' is not set; the guns fire silently.");
}

void Player_Fire_Control_CS::On_Enable() {
  Join_Pause_Event<&Player_Fire_Control_CS::Pause>(this);
}

void Player_Fire_Control_CS::On_Disable() {
  Leave_Pause_Event<&Player_Fire_Control_CS::Pause>(this);
}

void Player_Fire_Control_CS::Pause(bool paused) { isPaused = paused; }

void Player_Fire_Control_CS::Update() {
  // The reload runs on scaled time, so pausing (time scale 0) stops it; it
  // goes on while overheated. Timed here rather than in a routine, which
  // would resume after this Update and add a frame to every reload.
  if (isLoading) {
    reloadTimer.Add(Time::Delta_Time());
    if (reloadTimer.Is_Over(reloadingTime)) isLoading = false;
  }
  if (isPaused) return;
  const float dt = Time::Delta_Time();
  // A salvo stops the cooling; it regains full strength over 2 s.
  coolDownMultiplier = Move_Toward(coolDownMultiplier, 1.0f, 0.5f * dt);
  barrelTempTargetRate = Move_Toward(barrelTempTargetRate, 0.0f, coolDownMultiplier * coolDownRate * dt);
  // What the gauge shows trails the heat at no more than 1.0 a second.
  barrelTempRate = Move_Toward(barrelTempRate, barrelTempTargetRate, dt);

  UI_Barrel_Indicator_CS* gauge = UI_Barrel_Indicator_CS::Instance.Get();
  if (!gauge) Report_Missing("UI_Barrel_Indicator_CS", gaugeMissingReported);
  if (gauge) gauge->Set_Slider(barrelTempRate);

  if (isOverHeating) {
    if (barrelTempRate > 0) return;
    isOverHeating = false;
    if (gauge) gauge->Switch_Over_Heating(false);
  } else if (barrelTempRate > 1) {
    isOverHeating = true;
    if (gauge) gauge->Switch_Over_Heating(true);
    return;
  }

  if (!isLoading && General_Settings_CS::IsFireButtonPressing) Fire();
}

void Player_Fire_Control_CS::Fire() {
  if (forHomingBullet) {
    Spawn_Homing_Bullet();
  } else {
    Spawn_Normal_Bullet();
  }
  coolDownMultiplier = 0;
  barrelTempTargetRate += heatUpRate;
  if (fireAudioSource && audioClip) fireAudioSource->Play_One_Shot(audioClip);
  if (Score_Manager_CS* score = Score_Manager_CS::Instance.Get()) {
    score->Bullet_Shot();
  } else {
    Report_Missing("Score_Manager_CS", scoreMissingReported);
  }
  isLoading = true;
  reloadTimer.Restart();
}

void Player_Fire_Control_CS::Spawn_Normal_Bullet() {
  for (const Ref<Transform>& firePoint : firePointTranforms)
    if (firePoint) Spawn_Bullet(*firePoint);
}

void Player_Fire_Control_CS::Spawn_Homing_Bullet() {
  const Ref<Transform> target = Get_Traget();
  for (const Ref<Transform>& firePoint : firePointTranforms) {
    if (!firePoint) continue;
    Game_Object* bullet = Spawn_Bullet(*firePoint);
    if (!bullet) continue;
    if (auto* homing = bullet->Get_Component<Player_Bullet_Control_Homing_CS>()) {
      homing->Set_Target_Transform(target);
    } else {
      Report_Missing("a Player_Bullet_Control_Homing_CS on 'bulletPrefab'", homingMissingReported);
    }
  }
}

Game_Object* Player_Fire_Control_CS::Spawn_Bullet(Transform& firePoint) {
  Scene& scene = gameObject().scene();
  // Two draws, pitch first, whether or not a bullet can be made, so a seed
  // gives the same spread with any set of templates.
  const float pitch = Random::Range(-blurAngle, blurAngle);
  const float yaw = Random::Range(-blurAngle, blurAngle);
  const Vec3 angles = firePoint.Euler_Angles();
  Game_Object* bullet = nullptr;
  if (bulletPrefab)
    bullet = &scene.Instantiate(bulletPrefab, firePoint.Position(), Euler(angles.x + pitch, angles.y + yaw, angles.z));
  // The flash rides on the gun, without the spread.
  if (muzzleFirePrefab) scene.Instantiate(muzzleFirePrefab, firePoint.Position(), firePoint.Rotation(), &firePoint);
  return bullet;
}

Ref<Transform> Player_Fire_Control_CS::Get_Traget() {
  Radar_Control_CS* radar = Radar_Control_CS::Instance.Get();
  if (!radar) {
    Report_Missing("Radar_Control_CS", radarMissingReported);
    return {};
  }
  // No distance limit: anything in the cone with a clear line will do.
  return Search_Target(thisTransform ? *thisTransform : transform(), *radar, Target_Cone{.halfAngle = minLockAngle});
}

void Player_Fire_Control_CS::Destroyed_Linkage() {
  if (isOverHeating)
    if (UI_Barrel_Indicator_CS* gauge = UI_Barrel_Indicator_CS::Instance.Get()) gauge->Switch_Over_Heating(false);
  Set_Enabled(false);
}

// Every scene with guns has these; one line per missing one, not one a frame.
void Player_Fire_Control_CS::Report_Missing(const char* what, bool& reported) {
  if (reported) return;
  reported = true;
  Log::Error(std::string("Player_Fire_Control_CS on '") + gameObject().name + "': the scene has no " + what + ".");
}

}  // namespace sortie
