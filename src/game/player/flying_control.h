#pragma once
// Flies the player's aircraft. Every frame it turns the on-screen stick and the
// boost button into motion: always forward along the nose at a speed easing
// toward cruise or boost, rolling and pitching with the stick, turning with
// the bank, and levelling the wings when the stick is let go. Boosting burns a
// fuel gauge that refills once the button is up. In novice mode it locks onto
// a target ahead of the nose and, while the stick is left alone, steers onto
// the target's lead point.
#include <cstdint>

#include "game/core/messages.h"
#include "platform/audio/audio_source.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

namespace sortie {

class On_Screen_Joystick;
class Particle_System;
class Post_Processing_Volume;

class Player_Flying_Control_CS : public Behaviour, public Destroyed_Linkage_Receiver {
 public:
  float joystickThreshold = 0.1f;  // dead zone on each stick axis
  float standardSpeed = 40;
  float boostSpeed = 60;
  float boostCostRate = 0.4f;      // gauge drained a second while boosting (2.5 s from full)
  float boostRecoverRate = 0.2f;   // fuel per second with the button up: empty to full in 5 s
  float accelerationRate = 50;
  float pitchSpeed = 60;           // degrees per second at full input
  float rollSpeed = 180;
  float yawSpeed = 20;             // at full bank-coupled rate in novice mode; half otherwise
  float returnRollSpeed = 30;      // wings-level rate
  Ref<Transform> cameraChaseTarget;
  Ref<Transform> cameraLookTarget;
  Ref<Transform> cameraFPVTarget;
  Ref<Particle_System> boostParticleSystem;  // only its emission is switched
  Ref<Audio_Source> engineAudioSource;       // looping; its pitch follows the throttle
  float standardAudioPitch = 1;
  float boostAudioPitch = 1.5f;
  float bulletSpeed = 600;                   // assumed for the aim-assist lead

  // Reads and smooths the stick and the boost button into inputAxis.
  void Set_Input();
  // Novice mode: lock choice, steering onto the lead point, the lock marker.
  void Aim_Assist();
  // The unit (or ship turret) to lock onto: within 300 m ahead and 10° of the
  // nose, in clear sight; ties go to the later radar entry.
  Ref<Transform> Get_Locked_Target() const;

  void Destroyed_Linkage() override;
  void Pause(bool isPaused);

  // State, for the HUD, the runner's trace and tests.
  float Current_Speed() const { return float(currentSpeed); }
  float Current_Yaw_Rate() const { return currentYawRate; }
  Vec2 Input_Axis() const { return inputAxis; }
  float Boost_Fuel_Rate() const { return float(boostFuelRate); }
  bool Is_Boosting() const { return isBoosting; }
  bool Is_Novice_Mode() const { return isNoviceMode; }
  float Lock_Rotation_Speed() const { return lockRotationSpeed; }
  const Ref<Transform>& Locked_Target() const { return previousLockedTarget; }
  float Vignette_Intensity() const;

 protected:
  void On_Enable() override;
  void On_Disable() override;
  void Start() override;
  void Update() override;

 private:
  void Throttle_And_Fuel(float dt, float& targetSpeed, float& targetPitch, float& targetVignette);
  void Steer(float dt);
  void Bank_Coupled_Yaw(float dt);
  void Level_Wings(float dt);
  void Follow_Novice_Option();
  void Set_Boost_Emission(bool on);
  void Report_Missing_Scene_Parts() const;

  Ref<Transform> thisTransform;
  Ref<On_Screen_Joystick> joystick;
  Ref<Post_Processing_Volume> postProcessingVignette;
  // Double, so the easing lands on whole frames: a full tank is 150 at 1/60 s.
  double currentSpeed = 40;
  float currentYawRate = 0;
  Vec2 inputAxis{0, 0};
  bool isBoosting = false;
  double boostFuelRate = 1;
  bool isPaused = false;
  bool isNoviceMode = false;
  float lockRotationSpeed = 0;
  Ref<Transform> previousLockedTarget;
  Vec3 previousLockedTargetPos{0, 0, 0};
  float rollVelocity = 0;
};

}  // namespace sortie
