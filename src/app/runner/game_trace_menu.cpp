/*
 * Reports the menu's current choices and the panel that is open. A mission selector in the active
 * scene is what marks the scene as the menu; the choices themselves come from General_Settings_CS.
 */
#include "app/runner/game_trace_menu.h"

#include "game/core/general_settings.h"
#include "game/menu/mission_start.h"
#include "game/menu/player_selector.h"
#include "game/menu/scene_selector.h"
#include "platform/scene/scene_manager.h"

namespace sortie::runner {

nlohmann::ordered_json Menu_Fields() {
  Scene& scene = Scene_Manager::Active();
  const auto missions = scene.Find_Objects_Of_Type<Menu_Scene_Selector_CS>();
  // This return also guarantees that missions.front() below has an element. The other two lists
  // may be empty and are tested before their front() is used.
  if (missions.empty()) return nullptr;
  const auto aircraft = scene.Find_Objects_Of_Type<Menu_Player_Selector_CS>();
  const auto start = scene.Find_Objects_Of_Type<Menu_Mission_Start_CS>();
  nlohmann::ordered_json menu;
  menu["selectedScene"] = General_Settings_CS::Selected_Scene_Name;
  menu["selectedPlayer"] = General_Settings_CS::Selected_Player_Name;
  // The dialog shows over the aircraft views, so it counts first.
  if (!start.empty() && start.front()->Is_Open())
    menu["panel"] = "start";
  else if (!aircraft.empty() && aircraft.front()->Is_Open())
    menu["panel"] = "aircraft";
  else if (missions.front()->Is_Open())
    menu["panel"] = "missions";
  else
    menu["panel"] = nullptr;
  return menu;
}

}  // namespace sortie::runner
