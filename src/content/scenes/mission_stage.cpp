#include "content/scenes/mission_stage.h"

#include <algorithm>
#include <memory>

#include "content/hud/mission_hud.h"
#include "content/player/camera_rig.h"
#include "content/presentation/presentation.h"
#include "content/scenes/sky_and_sea.h"
#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/core/layers.h"
#include "game/core/player_data.h"
#include "game/mission/score_manager.h"
#include "game/player/player_spawner.h"
#include "platform/log/log.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/render/environment.h"
#include "platform/render/sea_surface.h"

namespace sortie::content {
namespace {

// The aircraft chosen in the menu; a mission opened without the menu flies
// the list's fourth (the last one of a shorter list).
Template Chosen_Aircraft(const Player_Data_Base& list) {
  if (list.playerData.empty()) return {};
  const bool chosen = !General_Settings_CS::Selected_Player_Name.empty();
  const int index = chosen ? General_Settings_CS::Selected_Player_Index : 3;
  const size_t last = list.playerData.size() - 1;
  return list.playerData[index < 0 ? 0 : std::min(size_t(index), last)].Prefab;
}

// The aircraft flies from the spawner's place as the spawner's child, and
// the spawner's slot names it as the player.
void Add_Player(Scene& scene, const Mission_Stage_Settings& settings) {
  Game_Object& spawnerObject = scene.Create_Object("Player_Spawner");
  const Quat start = Euler(0, settings.startHeading, 0);
  spawnerObject.transform.Set_Position_And_Rotation(settings.startPosition, start);
  auto& spawner = spawnerObject.Add_Component<Player_Spawner_CS>();
  Template flown = settings.aircraft;
  if (settings.aircraftList) {
    spawner.playerDataBase = settings.aircraftList;
    flown = Chosen_Aircraft(*settings.aircraftList);
  } else {
    auto aircraftList = std::make_shared<Player_Data_Base>();
    Player_Data trainer;
    trainer.Name = settings.aircraftName;
    trainer.Name_JPN = settings.aircraftName;
    trainer.Prefab = settings.aircraft;
    aircraftList->playerData.push_back(trainer);
    spawner.playerDataBase = aircraftList;
  }

  if (!flown) {
    Log::Error("Player_Spawner_CS: 'playerDataBase' holds no aircraft; none is spawned.");
    return;
  }
  Game_Object& aircraft =
      scene.Instantiate(flown, settings.startPosition, start, &spawnerObject.transform, "Player_Aircraft");
  Player_Spawner_CS::Player_Transform = aircraft.transform;
}

}  // namespace

void Build_Mission_Stage(Scene& scene, const Mission_Stage_Settings& settings) {
  layers::Apply_Collision_Matrix();  // whatever the scene before left behind
  Add_Sky_And_Sea(scene);
  const Mission_HUD hud = Build_Mission_HUD(scene);
  Game_Object& controllerObject = scene.Create_Object("Game_Controller");
  auto& controller = controllerObject.Add_Component<Game_Controller_CS>();
  controller.Joystick = *hud.joystick;
  controller.Sea_Level = 0;  // the sea's surface
  auto& score = controllerObject.Add_Component<Score_Manager_CS>();
  score.useTimeLimit = settings.useTimeLimit;
  score.limitTime = settings.limitTime;
  Build_Camera_Rig(scene, hud.viewIndicator);
  Add_Player(scene, settings);
  Add_Mission_Presentation(scene);
}

}  // namespace sortie::content
