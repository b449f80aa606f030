#pragma once
// "Mission_01": two islands held by guns and a command post, a patrol ship
// between them and fighters overhead. No time limit: the sortie is won when
// every counted enemy is down.
#include "game/core/scene_data.h"
#include "platform/scene/scene.h"

namespace sortie::content {

const Scene_Data& Mission_01_Data();
void Build_Mission_01(Scene& scene);

}  // namespace sortie::content
