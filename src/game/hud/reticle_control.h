#pragma once
// The gun sight: a ring on the nose line, pushed out to the range of
// whichever enemy lies closest to that line (where the bullets will meet
// it), turned with the aircraft's roll as the camera sees it. Without a
// live aircraft it is hidden. The options show or hide its object.
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/object/transform.h"

namespace sortie {

class Image;
class Camera;

class Reticle_Control_CS : public Behaviour {
 public:
  Ref<Image> reticleImage;  // set in the scene; images under it show and hide with it

  static constexpr float kDefault_Dist = 200;  // m ahead with no enemy in front
  static constexpr float kEase_Speed = 200;    // m/s the depth moves at
  // A better-aligned enemy within this many degrees does not take over when
  // it is farther: the reticle does not flick between close neighbours.
  static constexpr float kHysteresis_Angle = 10;

  float Current_Dist() const { return currentDist; }
  // The distance the reticle eases toward this frame.
  float Target_Dist() const { return targetDist; }
  bool Is_Shown() const;
  // The reticle's roll on the screen, in (-180, 180].
  float Local_Roll() const;

 protected:
  void Start() override;
  void After_Camera_Update() override;

 private:
  void Show(bool shown);
  float Choose_Target_Dist(const Transform& aircraft) const;

  Ref<Transform> reticleTransform;
  Ref<Camera> mainCamera;
  float currentDist = kDefault_Dist;
  float targetDist = kDefault_Dist;
};

}  // namespace sortie
