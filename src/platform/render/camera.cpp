#include "platform/render/camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include "platform/object/game_object.h"
#include "platform/render/component_registry.h"
#include "platform/system/screen.h"

namespace sortie {

Camera* Camera::Main() {
  const auto& cameras = Component_Registry<Camera>::All();
  for (Camera* c : cameras)
    if (c->gameObject().Compare_Tag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

const std::vector<Camera*>& Camera::All_Enabled() { return Component_Registry<Camera>::All(); }

float Camera::Aspect() { return float(Screen::Width()) / float(Screen::Height()); }

// The inverse of the camera's placement without its scale: a scaled camera
// object must not stretch the picture.
Mat4 Camera::View_Matrix() const {
  const Mat4 rotation = glm::mat4_cast(transform().Rotation());
  const Mat4 toCamera = glm::transpose(rotation);
  return toCamera * glm::translate(Mat4(1.0f), -transform().Position());
}

Mat4 Camera::Projection_Matrix() const {
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::World_To_Viewport_Point(Vec3 world) const {
  const Vec4 view = View_Matrix() * Vec4(world, 1.0f);
  const Vec4 clip = Projection_Matrix() * view;
  // A point in the camera's own plane has no projection; keeping w away from
  // zero gives a far-off point instead of infinities in the HUD.
  float w = clip.w;
  if (std::fabs(w) < 1e-6f) w = w < 0 ? -1e-6f : 1e-6f;
  return Vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

Vec3 Camera::World_To_Screen_Point(Vec3 world) const {
  const Vec3 v = World_To_Viewport_Point(world);
  return Vec3(v.x * float(Screen::Width()), v.y * float(Screen::Height()), v.z);
}

void Camera::On_Enable() { Component_Registry<Camera>::Add(this); }
void Camera::On_Disable() { Component_Registry<Camera>::Remove(this); }

}  // namespace sortie
