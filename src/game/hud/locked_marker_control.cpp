#include "game/hud/locked_marker_control.h"

#include "platform/object/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace sortie {

void Locked_Marker_Control_CS::Awake() { Instance = this; }

void Locked_Marker_Control_CS::Start() {
  if (lockedMarkerImage) {
    markerTransform = lockedMarkerImage->transform();
    lockedMarkerImage->Set_Enabled(false);
  }
  mainCamera = Camera::Main();
}

void Locked_Marker_Control_CS::Set_Target(Ref<Transform> target) {
  lockedTarget = target;
  if (lockedMarkerImage) lockedMarkerImage->Set_Enabled(bool(lockedTarget));
}

void Locked_Marker_Control_CS::Destroyed_Linkage() { Set_Target(nullptr); }

// A target destroyed while locked leaves the marker where it was until the
// next Set_Target. One behind the camera would project mirrored onto the
// screen, so the marker hides until it comes round again.
void Locked_Marker_Control_CS::After_Camera_Update() {
  if (!lockedTarget || !markerTransform || !mainCamera || !lockedMarkerImage) return;
  const Vec3 screen = mainCamera->World_To_Screen_Point(lockedTarget->Position());
  const bool inFront = screen.z > 0;
  lockedMarkerImage->Set_Enabled(inFront);
  if (inFront) markerTransform->Set_Position(Vec3(screen.x, screen.y, 0));
}

}  // namespace sortie
