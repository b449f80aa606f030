#pragma once
// The missions in the order the menu pages through them. A new mission is one
// entry here: the scene list registers each under its Scene_Name, so its name
// is both the scene to open and the key of its records.
#include <vector>

#include "game/core/scene_data.h"
#include "platform/scene/scene.h"

namespace sortie::content {

struct Mission_Entry {
  const Scene_Data& (*data)();
  void (*build)(Scene& scene);
};

const std::vector<Mission_Entry>& Mission_Entries();
const std::vector<Scene_Data>& Mission_List();

}  // namespace sortie::content
