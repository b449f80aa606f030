#pragma once
// The missions in the order the menu pages through them.
#include <vector>

#include "game/core/scene_data.h"

namespace sortie::content {

const std::vector<Scene_Data>& Mission_List();

}  // namespace sortie::content
