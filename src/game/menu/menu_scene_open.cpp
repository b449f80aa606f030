/*
 * Checks the name against the build list before choosing a way out: through the button's object,
 * or a direct load when there is none. The caller gets that way's own result.
 */
#include "game/menu/menu_scene_open.h"

#include "game/presentation/scene_open.h"
#include "platform/log/log.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"

namespace sortie {

bool Menu_Open_Scene(const Ref<Game_Object>& button, const std::string& sceneName) {
  if (!Scene_Manager::Has(sceneName)) {
    Log::Error("Menu_Mission_Start_CS: no scene named '" + sceneName + "' is in the build list.");
    return false;
  }
  if (button) return Scene_Open_CS::Open_From(*button, sceneName);  // behind a fade-out
  return Scene_Manager::Load_Scene(sceneName);
}

}  // namespace sortie
