#include "content/scenes/mission_stage.h"

#include <memory>

#include "content/hud/mission_hud.h"
#include "content/player/camera_rig.h"
#include "game/core/data_save_manager.h"
#include "game/core/game_controller.h"
#include "game/core/layers.h"
#include "game/core/player_data.h"
#include "game/mission/score_manager.h"
#include "game/player/player_spawner.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/render/environment.h"
#include "platform/render/sea_surface.h"

namespace sortie::content {
namespace {

void Add_Sky_And_Sea(Scene& scene) {
  scene.Create_Object("Environment").Add_Component<Render_Environment>();
  Game_Object& sun = scene.Create_Object("Sun");
  sun.transform.Set_Rotation(Euler(32, 215, 0));  // low ahead and to the right, so the sea glitters
  sun.Add_Component<Directional_Light>();

  Game_Object& simpleSea = scene.Create_Object("Sea_Simple");
  simpleSea.Add_Component<Sea_Surface>().quality = Sea_Quality::Simple;
  simpleSea.Set_Active(false);
  scene.Create_Object("Sea_High").Add_Component<Sea_Surface>().quality = Sea_Quality::High;

  // The water that bullets and wrecks strike: a slab whose top is the surface.
  Game_Object& water = scene.Create_Object("Water_Surface");
  water.layer = layers::kWater;
  auto& slab = water.Add_Component<Box_Collider>();
  slab.size = Vec3(40000, 20, 40000);
  slab.center = Vec3(0, -10, 0);
}

// The aircraft flies from the spawner's place as the spawner's child, and
// the spawner's slot names it as the player.
void Add_Player(Scene& scene, const Mission_Stage_Settings& settings) {
  Game_Object& spawnerObject = scene.Create_Object("Player_Spawner");
  const Quat start = Euler(0, settings.startHeading, 0);
  spawnerObject.transform.Set_Position_And_Rotation(settings.startPosition, start);
  auto& spawner = spawnerObject.Add_Component<Player_Spawner_CS>();
  auto aircraftList = std::make_shared<Player_Data_Base>();
  Player_Data trainer;
  trainer.Name = settings.aircraftName;
  trainer.Name_JPN = settings.aircraftName;
  trainer.Prefab = settings.aircraft;
  aircraftList->playerData.push_back(trainer);
  spawner.playerDataBase = aircraftList;

  Game_Object& aircraft =
      scene.Instantiate(settings.aircraft, settings.startPosition, start, &spawnerObject.transform, "Player_Aircraft");
  Player_Spawner_CS::Player_Transform = aircraft.transform;
}

}  // namespace

void Build_Mission_Stage(Scene& scene, const Mission_Stage_Settings& settings) {
  Add_Sky_And_Sea(scene);
  const Mission_HUD hud = Build_Mission_HUD(scene);
  Game_Object& controllerObject = scene.Create_Object("Game_Controller");
  auto& controller = controllerObject.Add_Component<Game_Controller_CS>();
  controller.Joystick = *hud.joystick;
  controller.Sea_Level = 0;  // the sea's surface
  controllerObject.Add_Component<Score_Manager_CS>();
  controllerObject.Add_Component<Data_Save_Manager_CS>();
  Build_Camera_Rig(scene, hud.viewIndicator);
  Add_Player(scene, settings);
}

}  // namespace sortie::content
