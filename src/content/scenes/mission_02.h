#pragma once
// "Mission_02": a supply route through three islands, two ships and busy
// skies, against the clock: as many kills as the countdown allows.
#include "game/core/scene_data.h"
#include "platform/scene/scene.h"

namespace sortie::content {

const Scene_Data& Mission_02_Data();
void Build_Mission_02(Scene& scene);

}  // namespace sortie::content
