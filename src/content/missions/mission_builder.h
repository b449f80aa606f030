#pragma once
// Turns a checked mission file into its scene: the stage every mission has
// (HUD, score manager, result, continue window, options, the player's
// aircraft at the start), then the islands with the units on their ground,
// the paths, and the units in the order the file lists them.
#include "content/missions/mission_file.h"
#include "platform/scene/scene.h"

namespace sortie::content {

void Build_Mission_Scene(Scene& scene, const Mission_File& mission);

}  // namespace sortie::content
