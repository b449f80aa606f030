#include "game/menu/menu_scene_open.h"

#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"

namespace sortie {

bool Menu_Open_Scene(const Ref<Game_Object>& button, const std::string& sceneName) {
  (void)button;
  if (!Scene_Manager::Has(sceneName)) {
    Log::Error("Menu_Mission_Start_CS: no scene named '" + sceneName + "' is in the build list.");
    return false;
  }
  return Scene_Manager::Load_Scene(sceneName);
}

}  // namespace sortie
