#pragma once
// Drives the mission's camera rig from the points each new aircraft hands
// over: behind it or in its cockpit, zoomed while zoom is held, and parked
// watching the wreck once it is shot down. Late_Update, so it sees where the
// aircraft ended up this frame.
#include "game/core/instance_slot.h"
#include "platform/audio/audio_clip.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

namespace sortie {

class Audio_Source;
class Camera;
class Image;

class Player_Camera_Control_CS : public Behaviour {
 public:
  float chaseTime = 0.5f;  // smoothing of the chase position; the start of the cockpit glide
  float rollTime = 0.5f;   // smoothing of the camera's roll toward the bank
  float zoomFOV = 20;      // vertical field of view while zooming
  Ref<Image> viewEnableImage;  // shown while the cockpit view is on
  Audio_Clip_Ref nearMissSound;

  // The rig of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Player_Camera_Control_CS> Instance;

  // A new aircraft: the rig swoops in from 200 units behind its chase point.
  // With a point missing the rig stays idle and says which one.
  void Set_Targets(Ref<Transform> chaseTarget, Ref<Transform> lookTarget, Ref<Transform> fpvTarget);
  // The aircraft is destroyed: stay here and watch `lookTarget` (the wreck).
  void Player_Dead(Ref<Transform> lookTarget);
  void Play_Near_Miss_Sound();
  void Pause(bool isPaused);

  bool Is_FPV() const { return isFPV; }
  bool Is_Living() const { return isLiving; }
  Camera* Main_Camera() const;


 protected:
  void Awake() override;
  void On_Enable() override;
  void On_Disable() override;
  void Start() override;
  void Late_Update() override;

 private:
  void Switch_FPV();
  void Glide_Into_Cockpit(float dt);
  void Chase(float dt);
  void Watch_Wreck(float dt);
  void Zoom(float dt);

  Ref<Audio_Source> thisAudioSource;
  Ref<Transform> chaseTarget;
  Ref<Transform> lookTarget;
  Ref<Transform> fpvTarget;
  bool isFPV = false;
  bool isLiving = false;
  Ref<Camera> mainCamera;
  float initialFOV = 60;
  float currentChaseTime = 0;
  Vec3 chaseVelocity{0};
  Vec3 rollVelocity{0};
  float zoomVelocity = 0;
  bool isPaused = false;
};

}  // namespace sortie
