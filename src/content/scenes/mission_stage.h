#pragma once
// What every mission scene over the sea has: sky, sun and sea (the sea's
// surface is the water layer that bullets splash on), the scene controller,
// the score manager, the camera rig, the mission HUD and the player spawner
// with the aircraft at the start point.
#include "platform/math/types.h"
#include "platform/scene/scene.h"

namespace sortie::content {

struct Mission_Stage_Settings {
  Vec3 startPosition{0, 120, -400};
  float startHeading = 0;  // degrees; 0 flies along +z
  Template aircraft;       // the aircraft flown from the start point
  const char* aircraftName = "Trainer";
};

void Build_Mission_Stage(Scene& scene, const Mission_Stage_Settings& settings);

}  // namespace sortie::content
