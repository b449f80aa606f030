#pragma once
// The menu's panels, each a canvas of its own with stable object names for
// scripts: "Left_Arrow_Button", "Right_Arrow_Button", "Select_Button",
// "Score_Button", "Link_Button" (missions); the same arrows,
// "Select_Button" and "Close_Button" (aircraft); "Play_Button" and
// "Close_Button" (the start dialog). The scene wires what each leads to.
#include <functional>
#include <vector>

#include "content/menu/menu_views.h"
#include "game/core/player_data.h"
#include "game/core/scene_data.h"
#include "platform/scene/scene.h"

namespace sortie {
class Menu_Mission_Start_CS;
class Menu_Player_Selector_CS;
class Menu_Scene_Selector_CS;
}  // namespace sortie

namespace sortie::content::menu {

struct Menu_Panels {
  Ref<Menu_Scene_Selector_CS> scenes;
  Ref<Menu_Player_Selector_CS> players;
  Ref<Menu_Mission_Start_CS> start;
};

inline constexpr const char* kLink_Address = "https://example.com/sortie";

// `openScoreboard` is called after the Score button closed the mission
// panel; without one the Score button is left out.
Menu_Panels Build_Menu_Panels(Scene& scene, const std::vector<Scene_Data>& missions,
                              std::shared_ptr<const Player_Data_Base> aircraft, const Menu_Views& views,
                              std::function<void()> openScoreboard);

}  // namespace sortie::content::menu
