#pragma once
// Training over the open sea: stationary targets that count for the radar and
// the score — target drones in the air, gun emplacements on a sea fort and a
// warship with two turrets — to try flying, locking on and shooting.
#include "platform/scene/scene.h"

namespace sortie::content {

// The trainer with plain guns.
void Build_Flight_Training(Scene& scene);
// The same with homing guns.
void Build_Flight_Training_Homing(Scene& scene);

}  // namespace sortie::content
