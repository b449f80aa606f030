#pragma once
// A camera: what the 3D scene is seen through. The main camera is the first
// enabled camera on an object tagged "MainCamera", else the first enabled one.
#include <vector>

#include "platform/math/types.h"
#include "platform/object/component.h"

namespace sortie {

class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;

  static Camera* Main();
  static const std::vector<Camera*>& All_Enabled();

  // Width over height of the screen the camera draws to.
  static float Aspect();
  // World to view space: x right, y up, z forward along the camera's view.
  Mat4 View_Matrix() const;
  Mat4 Projection_Matrix() const;
  Mat4 View_Projection_Matrix() const { return Projection_Matrix() * View_Matrix(); }

  // Pixels with the origin at the bottom-left of the screen; z is the distance
  // along the camera's forward axis (negative behind the camera).
  Vec3 World_To_Screen_Point(Vec3 world) const;
  // The same in 0..1 of the screen's width and height.
  Vec3 World_To_Viewport_Point(Vec3 world) const;

 protected:
  void On_Enable() override;
  void On_Disable() override;
};

}  // namespace sortie
