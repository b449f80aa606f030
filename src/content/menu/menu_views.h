#pragma once
// The 3D views behind the menu panels: a model for each mission (its island
// and ships on the sea) and each aircraft, all at one spot that the menu
// camera circles, and the camera itself.
#include <vector>

#include "game/core/player_data.h"
#include "game/core/scene_data.h"
#include "platform/object/ref.h"
#include "platform/scene/scene.h"

namespace sortie::content::menu {

struct Menu_Views {
  Ref<Game_Object> sceneViewsParent;  // "Scene_Views"
  std::vector<Ref<Game_Object>> sceneViews;
  Ref<Game_Object> playerViewsParent;  // "Player_Views"
  std::vector<Ref<Game_Object>> playerViews;
};

Menu_Views Build_Menu_Views(Scene& scene, const std::vector<Scene_Data>& missions, const Player_Data_Base& aircraft);

}  // namespace sortie::content::menu
