#pragma once
// What every mission scene over the sea has: sky, sun and sea (the sea's
// surface is the water layer that bullets splash on), the scene controller,
// the score manager, the camera rig, the mission HUD, the player spawner
// with the aircraft at the start point, the fade and the mission music.
#include <memory>

#include "game/core/player_data.h"
#include "platform/math/types.h"
#include "platform/scene/scene.h"

namespace sortie::content {

struct Mission_Stage_Settings {
  Vec3 startPosition{0, 120, -400};
  float startHeading = 0;  // degrees; 0 flies along +z
  Template aircraft;       // the aircraft flown from the start point
  const char* aircraftName = "Trainer";
  // The game's aircraft list; when set it replaces the one-aircraft list
  // above, and the chosen entry (the default one without a choice) flies.
  std::shared_ptr<const Player_Data_Base> aircraftList;
  bool useTimeLimit = false;  // a countdown of limitTime seconds
  float limitTime = 180;
  int targetScore = 0;        // kill points for a clear when the time is up
};

void Build_Mission_Stage(Scene& scene, const Mission_Stage_Settings& settings);

}  // namespace sortie::content
