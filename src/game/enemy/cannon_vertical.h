#pragma once
// Elevation of an enemy gun: tilts the barrel about its horizontal axis
// toward the fire control's target within its depression and elevation
// limits, and says when it points close enough to fire. It sits below the
// turret, so the traverse is already applied to what it sees.
#include "game/core/messages.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

namespace sortie {

class NPC_Fire_Control_CS;

class NPC_Cannon_Vertical_CS : public Behaviour, public Destroyed_Linkage_Receiver {
 public:
  Ref<NPC_Fire_Control_CS> fireControlScript;
  // (depression, elevation) in degrees above the horizontal, as authored;
  // kept as local pitches (negated) from the first frame on.
  Vec2 limitAngles{-20, 60};
  float rotationSpeed = 90;  // degrees a second
  float openFireAngle = 10;  // degrees

  bool Is_Ready = false;

  // The unit is destroyed: the barrel droops to its depression limit.
  void Destroyed_Linkage() override;
  void Pause(bool isPaused);

  // Local pitch now, in (-180, 180]; negative is raised.
  float Local_Pitch() const { return angleX; }

 protected:
  void On_Enable() override;
  void On_Disable() override;
  void Start() override;
  void Update() override;

 private:
  void Set_Up();
  void Write_Pitch();

  Ref<Transform> thisTransform;
  Ref<Transform> parentTransform;
  float angleX = 0;
  Vec3 currentLocalAngles{0};
  bool isSetUp = false;
  bool isPaused = false;
  bool missingReported = false;
};

}  // namespace sortie
