/*
 * Builds a rig object with a child camera and returns the rig. The rig holds the near-miss sound,
 * the vignette volume and the camera control; the camera object holds the listener and the
 * near-miss trigger, so both move with the view.
 */
#include "content/player/camera_rig.h"

#include "content/sounds/effect_source.h"
#include "content/sounds/sound_effects.h"
#include "game/player/camera_control.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/post_processing.h"
#include "platform/ui/image.h"

namespace sortie::content {

Game_Object& Build_Camera_Rig(Scene& scene, Image* viewIndicator) {
  Game_Object& rig = scene.Create_Object("Camera_Rig");
  Audio_Source& nearMiss = Add_Effect_Source(rig);
  nearMiss.playOnAwake = false;
  rig.Add_Component<Post_Processing_Volume>().vignette.smoothness = 0.45f;
  auto& control = rig.Add_Component<Player_Camera_Control_CS>();
  control.nearMissSound = Near_Miss_Sound();
  // The indicator is optional: with null the control's image reference is simply left unset.
  if (viewIndicator) control.viewEnableImage = *viewIndicator;

  Game_Object& cameraObject = scene.Create_Object("Main_Camera", &rig.transform);
  cameraObject.tag = "MainCamera";
  Camera& camera = cameraObject.Add_Component<Camera>();
  camera.fieldOfView = 60;
  camera.nearClipPlane = 0.3f;
  camera.farClipPlane = 6000;
  cameraObject.Add_Component<Audio_Listener>();
  // Enemy shells passing through this ball count as near misses.
  auto& nearMissVolume = cameraObject.Add_Component<Sphere_Collider>();
  // A trigger reports overlaps without pushing anything away, so the ball never blocks a shell or
  // the aircraft.
  nearMissVolume.isTrigger = true;
  nearMissVolume.radius = 6;
  return rig;
}

}  // namespace sortie::content
