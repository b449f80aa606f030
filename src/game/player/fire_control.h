#pragma once
// The guns of the player's aircraft. While fire is held they fire a salvo,
// one bullet from every fire point, every `reloadingTime` seconds. Salvos
// heat the barrels; the displayed temperature follows the heat at a bounded
// speed and locks the guns out above 1.0 until it is back at 0. Homing guns
// pick one target per salvo in a cone round the nose.
#include <cstdint>
#include <vector>

#include "game/core/messages.h"
#include "platform/audio/audio_clip.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"
#include "platform/scene/scene.h"
#include "platform/time/frame_timer.h"

namespace sortie {

class Audio_Source;
class Game_Object;

class Player_Fire_Control_CS : public Behaviour, public Destroyed_Linkage_Receiver {
 public:
  float reloadingTime = 1;   // seconds between salvos
  float blurAngle = 0.5f;    // degrees of spread in pitch and in yaw
  float heatUpRate = 0.02f;  // heat added by every salvo
  float coolDownRate = 0.2f;  // per second, at full cooling
  bool forHomingBullet = false;
  float minLockAngle = 20;   // half-angle of the homing search cone
  Template bulletPrefab;
  Template muzzleFirePrefab;
  std::vector<Ref<Transform>> firePointTranforms;  // in salvo order
  Ref<Audio_Source> fireAudioSource;
  Audio_Clip_Ref audioClip;

  // The aircraft is destroyed: the guns fall silent for good.
  void Destroyed_Linkage() override;
  void Pause(bool isPaused);

  // The homing target for a salvo fired now: the registered enemy nearest
  // the nose inside the cone with a clear line, or for a ship its turret
  // nearest the nose with a clear line. None when nothing qualifies.
  Ref<Transform> Get_Traget();

  float Barrel_Temp_Rate() const { return barrelTempRate; }
  float Barrel_Temp_Target_Rate() const { return barrelTempTargetRate; }
  float Cool_Down_Multiplier() const { return coolDownMultiplier; }
  bool Is_Over_Heating() const { return isOverHeating; }
  bool Is_Loading() const { return isLoading; }

 protected:
  void Start() override;
  void On_Enable() override;
  void On_Disable() override;
  void Update() override;

 private:
  // One salvo, at once; the next may come `reloadingTime` later.
  void Fire();
  void Spawn_Normal_Bullet();
  void Spawn_Homing_Bullet();
  // One bullet with spread and its muzzle flash; the bullet's object, if any.
  Game_Object* Spawn_Bullet(Transform& firePoint);
  void Report_Missing(const char* what, bool& reported);

  Ref<Transform> thisTransform;
  bool isLoading = false;
  Frame_Timer reloadTimer;  // scaled time since the last salvo
  float barrelTempTargetRate = 0;
  float barrelTempRate = 0;
  bool isOverHeating = false;
  float coolDownMultiplier = 1;
  bool isPaused = false;

  bool gaugeMissingReported = false;
  bool scoreMissingReported = false;
  bool radarMissingReported = false;
  bool homingMissingReported = false;
};

}  // namespace sortie
