#include "game/player/fire_control.h"

#include <string>

#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/core/layers.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/npc_id.h"
#include "game/hud/barrel_indicator.h"
#include "game/hud/radar_control.h"
#include "game/mission/score_manager.h"
#include "game/player/bullet_control_homing.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/math/numeric.h"
#include "platform/math/random.h"
#include "platform/math/rotation.h"
#include "platform/physics/physics.h"
#include "platform/time/time.h"

namespace sortie {
namespace {

using Pause_Handler = Game_Controller_CS::Bool_Event::Handler;
constexpr Vec3 kForward{0, 0, 1};

// What a line cast struck: the body's object when the collider has one.
Game_Object* Struck_Object(const Raycast_Hit& hit) { return hit.rigidbodyObject ? hit.rigidbodyObject : hit.gameObject; }

// Clear unless something stands between; the line normally ends inside the
// enemy's own collider, which counts as clear.
bool Clear_Line_To_Enemy(Vec3 from, Transform& enemy) {
  Raycast_Hit hit;
  if (!Physics::Linecast(from, enemy.Position(), hit, layers::kLine_Of_Sight_Mask)) return true;
  const NPC_ID_CS* owner = Struck_Object(hit)->Get_Component_In_Parent<NPC_ID_CS>();
  return owner && &owner->gameObject() == &enemy.gameObject();
}

bool Clear_Line_To_Turret(Vec3 from, const NPC_Damage_Control_Ship_Turret_CS& turret) {
  Raycast_Hit hit;
  if (!Physics::Linecast(from, turret.transform().Position(), hit, layers::kLine_Of_Sight_Mask)) return true;
  return Struck_Object(hit)->Get_Component_In_Parent<NPC_Damage_Control_Ship_Turret_CS>() == &turret;
}

}  // namespace

void Player_Fire_Control_CS::Start() {
  thisTransform = transform();
  const std::string who = "Player_Fire_Control_CS on '" + gameObject().name + "': ";
  if (!bulletPrefab) Log::Error(who + "'bulletPrefab' is not set; salvos create no bullets.");
  for (size_t i = 0; i < firePointTranforms.size(); ++i)
    if (!firePointTranforms[i]) Log::Error(who + "fire point " + std::to_string(i) + " of 'firePointTranforms' is not set.");
  if (audioClip && !fireAudioSource) Log::Error(who + "'fireAudioSource' is not set; the guns fire silently.");
}

void Player_Fire_Control_CS::On_Enable() {
  Game_Controller_CS::Pause_Event.Add(Pause_Handler::Bind<&Player_Fire_Control_CS::Pause>(this));
}

void Player_Fire_Control_CS::On_Disable() {
  Game_Controller_CS::Pause_Event.Remove(Pause_Handler::Bind<&Player_Fire_Control_CS::Pause>(this));
}

void Player_Fire_Control_CS::Pause(bool paused) { isPaused = paused; }

void Player_Fire_Control_CS::Update() {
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

  if (!isLoading && General_Settings_CS::IsFireButtonPressing) Start_Routine(Fire());
}

Routine Player_Fire_Control_CS::Fire() {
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
  // The wait stands still while paused, since pausing stops scaled time.
  isLoading = true;
  co_await Wait_Seconds{reloadingTime};
  isLoading = false;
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
  Transform& self = thisTransform ? *thisTransform : transform();
  const Vec3 from = self.Position();
  const Mat4 worldToLocal = self.World_To_Local();

  Ref<Transform> result;
  float bestAngle = 180;
  bool isSea = false;
  radar->Radar_Prop_Dic.For_Each([&](const Ref<Transform>& key, const Radar_Prop& prop) {
    Transform* enemy = key.Get();
    if (!enemy) return;  // destroyed without leaving the radar
    const Vec3 local(worldToLocal * Vec4(enemy->Position(), 1.0f));
    if (local.z < 0) return;  // behind; abeam (z = 0) still counts
    const float angle = Angle_Between(local, kForward);
    // An equal angle is taken, so among ties the later entry wins.
    if (angle > bestAngle || angle > minLockAngle) return;
    if (!Clear_Line_To_Enemy(from, *enemy)) return;
    result = key;
    bestAngle = angle;
    isSea = prop.Type == Unit_Type::Sea;
  });
  if (result && isSea) return Best_Turret(*result, result);
  return result;
}

// A ship is sunk through its turrets, so aim at the one nearest the nose with
// a clear line, even outside the cone; the hull when none qualifies.
Ref<Transform> Player_Fire_Control_CS::Best_Turret(Transform& ship, Ref<Transform> fallback) {
  Transform& self = thisTransform ? *thisTransform : transform();
  const Vec3 from = self.Position();
  const Mat4 worldToLocal = self.World_To_Local();
  Ref<Transform> result = fallback;
  float bestAngle = 180;
  for (NPC_Damage_Control_Ship_Turret_CS* turret :
       ship.gameObject().Get_Components_In_Children<NPC_Damage_Control_Ship_Turret_CS>()) {
    const Vec3 local(worldToLocal * Vec4(turret->transform().Position(), 1.0f));
    const float angle = Angle_Between(local, kForward);
    if (angle > bestAngle) continue;
    if (!Clear_Line_To_Turret(from, *turret)) continue;
    result = turret->transform();
    bestAngle = angle;
  }
  return result;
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
