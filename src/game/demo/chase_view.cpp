/*
 * Sets the camera behind and above the target each late update, looking at a point ahead of its
 * nose.
 */
#include "game/demo/chase_view.h"

#include "platform/math/rotation.h"
#include "platform/object/game_object.h"

namespace sortie {

void Chase_View_CS::Late_Update() {
  if (!target) return;
  const Transform& t = target->transform;
  // Without y, a climb or dive leaves the camera's offset level.
  const Vec3 flat = glm::normalize(Vec3(t.Forward().x, 0, t.Forward().z));
  const Vec3 position = t.Position() - flat * distance + Vec3(0, height, 0);
  const Vec3 up = glm::normalize(glm::mix(Vec3(0, 1, 0), t.Up(), rollShare));
  transform().Set_Position_And_Rotation(position, Look_Rotation(t.Position() + t.Forward() * lookAhead - position, up));
}

}  // namespace sortie
