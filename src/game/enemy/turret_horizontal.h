#pragma once
// Traverse of an enemy gun: turns its turret about the vertical axis toward
// the fire control's target at a bounded speed, within an arc when limited,
// and says when it points close enough to fire. The barrel (elevation) is a
// descendant with its own component.
#include "game/core/messages.h"
#include "platform/math/types.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

namespace sortie {

class NPC_Fire_Control_CS;

class NPC_Turret_Horizontal_CS : public Behaviour, public Destroyed_Linkage_Receiver {
 public:
  bool limitFlag = false;
  Ref<NPC_Fire_Control_CS> fireControlScript;
  // Arc of the traverse, measured from the way the turret is mounted.
  Vec2 limitAngles{-90, 90};
  float rotationSpeed = 90;  // degrees a second
  float openFireAngle = 10;  // degrees

  bool Is_Ready = false;

  // The unit is destroyed: the turret stays where it points.
  void Destroyed_Linkage() override;
  void Pause(bool isPaused);

  // Local yaw now, in (-180, 180].
  float Local_Yaw() const;
  // The yaw it was mounted at, in (-180, 180].
  float Mounting_Yaw() const { return mountYaw; }

 protected:
  void On_Enable() override;
  void On_Disable() override;
  void Start() override;
  void Update() override;

 private:
  Ref<Transform> thisTransform;
  Ref<Transform> parentTransform;
  float angleY = 0;
  float mountYaw = 0;
  Vec3 currentLocalAngles{0};
  bool isPaused = false;
  bool missingReported = false;
};

}  // namespace sortie
