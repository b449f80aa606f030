#pragma once
// The player's aircraft as object templates: the fighter model, its camera
// points, fire points, afterburner and engine sound, with the flight and fire
// components. The trainer keeps every setting of its components at the
// component's own default, so it flies with the game's reference tuning.
#include "platform/scene/scene.h"

namespace sortie {
class Player_Flying_Control_CS;
}

namespace sortie::content {

struct Aircraft_Meshes;

// The airframe without guns: the model's parts, the flight control with its
// camera points, the afterburner, the engine sound and the kinematic body.
// Every flight setting is left at the component's default.
Player_Flying_Control_CS& Build_Airframe(Game_Object& root, const Aircraft_Meshes& meshes);

// Plain guns.
void Build_Player_Aircraft(Game_Object& root);
// The same aircraft with homing guns.
void Build_Player_Aircraft_Homing(Game_Object& root);

// Names of the children the components point at (tests and scenes find them).
inline constexpr const char* kCamera_Chase_Point = "Camera_Chase_Point";
inline constexpr const char* kCamera_Look_Point = "Camera_Look_Point";
inline constexpr const char* kCamera_FPV_Point = "Camera_FPV_Point";

}  // namespace sortie::content
