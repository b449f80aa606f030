#pragma once
// The marker over the target the novice-mode aim assist has locked.
#include "game/core/instance_slot.h"
#include "game/core/messages.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

namespace sortie {

class Image;
class Camera;

class Locked_Marker_Control_CS : public Behaviour, public Destroyed_Linkage_Receiver {
 public:
  Ref<Image> lockedMarkerImage;  // set in the scene

  // The lock marker of the current scene; empty once its scene is gone.
  static inline Instance_Slot<Locked_Marker_Control_CS> Instance;

  // Keeps the target and shows the marker exactly when there is one (a target
  // that no longer exists counts as none).
  void Set_Target(Ref<Transform> lockedTarget);

  // The aircraft that held the lock is lost: drop the target and hide the
  // marker. The marker sits on the HUD, outside the aircraft's tree, so the
  // aircraft's flight control passes its message on.
  void Destroyed_Linkage() override;

  const Ref<Transform>& Locked_Target() const { return lockedTarget; }

 protected:
  void Awake() override;
  void Start() override;
  void After_Camera_Update() override;

 private:
  Ref<Transform> markerTransform;
  Ref<Camera> mainCamera;
  Ref<Transform> lockedTarget;
};

}  // namespace sortie
