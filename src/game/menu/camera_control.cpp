#include "game/menu/camera_control.h"

#include <cmath>

#include "platform/math/rotation.h"
#include "platform/object/game_object.h"
#include "platform/time/time.h"

namespace sortie {

void Menu_Camera_Control_CS::Start() { startRotation = transform().Local_Rotation(); }

void Menu_Camera_Control_CS::Update() {
  if (useRotation) turnAngle = std::fmod(turnAngle + kTurn_Speed * Time::Delta_Time(), 360.0f);
  const Quat turn = Angle_Axis(turnAngle, Vec3(0, 1, 0));
  // The offset turns with the camera, so the camera circles its target
  // instead of turning away from it.
  if (chaseTarget) transform().Set_Position(chaseTarget->Position() + turn * offsetPos);
  transform().Set_Local_Rotation(turn * startRotation);
}

}  // namespace sortie
