#pragma once
// "Mission_03": an air battle over a reef in open sea. Fighters come up to
// meet the player, bombers circle behind them, and the saucer, the
// ace, dashes and hovers along its own course among them.
#include "game/core/scene_data.h"
#include "platform/scene/scene.h"

namespace sortie::content {

const Scene_Data& Mission_03_Data();
void Build_Mission_03(Scene& scene);

}  // namespace sortie::content
