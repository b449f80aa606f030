#include "content/scenes/mission_stage.h"

#include <memory>

#include "content/hud/continue_window.h"
#include "content/hud/mission_hud.h"
#include "content/hud/mission_result.h"
#include "content/menu/options_window.h"
#include "content/sounds/effect_source.h"
#include "content/sounds/sound_effects.h"
#include "content/player/camera_rig.h"
#include "content/presentation/presentation.h"
#include "content/scenes/sky_and_sea.h"
#include "game/core/data_save_manager.h"
#include "game/core/game_controller.h"
#include "game/core/general_settings.h"
#include "game/core/player_data.h"
#include "game/mission/mission_finished.h"
#include "game/mission/score_manager.h"
#include "game/player/player_spawner.h"
#include "platform/audio/audio_source.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/render/environment.h"
#include "platform/render/sea_surface.h"
#include "platform/animation/animation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sortie::content {
namespace {

// The score manager shows its messages on the mission HUD.
Score_Manager_CS& Add_Score_Manager(Game_Object& owner, const Mission_HUD& hud) {
  auto& score = owner.Add_Component<Score_Manager_CS>();
  // The HUD parts are dereferenced without a check, so the HUD must be fully built before this
  // runs.
  score.timeText = *hud.timeText;
  score.messageText = *hud.messageText;
  score.messageDistText = *hud.messageDistText;
  score.messageImage = *hud.messageImage;
  score.messageAnimation = *hud.messageAnimation;
  score.scoredSound = Scored_Sound();
  // The sound source sits on the same object as the score manager and stays silent when the scene
  // starts.
  Add_Effect_Source(owner).playOnAwake = false;
  return score;
}

// The spawner brings the aircraft to its place, as its child, once the scene
// starts.
void Add_Player(Scene& scene, const Mission_Stage_Settings& settings) {
  Game_Object& spawnerObject = scene.Create_Object("Player_Spawner");
  const Quat start = Euler(0, settings.startHeading, 0);
  spawnerObject.transform.Set_Position_And_Rotation(settings.startPosition, start);
  auto& spawner = spawnerObject.Add_Component<Player_Spawner_CS>();
  // A given list wins: aircraft and aircraftName are then ignored, and the spawner keeps its own
  // default index.
  if (settings.aircraftList) {
    spawner.playerDataBase = settings.aircraftList;  // the chosen one, or the default
    return;
  }
  // A lone aircraft is wrapped in a list of one, so the spawner works the same way in both cases.
  // The shared pointer keeps that list alive after this function returns.
  auto aircraftList = std::make_shared<Player_Data_Base>();
  Player_Data trainer;
  trainer.Name = settings.aircraftName;
  // The settings carry a single name, so both languages show the same one.
  trainer.Name_JPN = settings.aircraftName;
  trainer.Prefab = settings.aircraft;
  aircraftList->playerData.push_back(trainer);
  spawner.playerDataBase = aircraftList;
  spawner.defaultPlayerIndex = 0;  // this list holds one aircraft
}

}  // namespace

void Build_Mission_Stage(Scene& scene, const Mission_Stage_Settings& settings) {
  Add_Sky_And_Sea(scene);
  const Mission_HUD hud = Build_Mission_HUD(scene);
  Game_Object& controllerObject = scene.Create_Object("Game_Controller");
  auto& controller = controllerObject.Add_Component<Game_Controller_CS>();
  controller.Joystick = *hud.joystick;
  controller.Sea_Level = 0;  // the sea's surface
  Score_Manager_CS& score = Add_Score_Manager(controllerObject, hud);
  score.useTimeLimit = settings.useTimeLimit;
  score.limitTime = settings.limitTime;
  score.targetScore = settings.targetScore;
  Build_Continue_Window(scene, {hud.canvas->Get_Component<Canvas>()});
  Mission_Finished_CS& result = Build_Mission_Result(scene, {hud.canvas->Get_Component<Canvas>()});
  controllerObject.Add_Component<Data_Save_Manager_CS>();
  Build_Camera_Rig(scene, hud.viewIndicator);
  Add_Player(scene, settings);
  Add_Mission_Presentation(scene);
  Build_Options_Window(scene);  // last: it finds the radar, reticle and frame counter it switches
  // The result's title spans the top of the screen, where the gear sits on
  // any screen shape: the gear goes with the HUD when the sortie ends.
  if (Game_Object* gear = scene.Find("Options_Button_Canvas"))
    if (Canvas* canvas = gear->Get_Component<Canvas>()) result.disabledCanvases.emplace_back(*canvas);
}

}  // namespace sortie::content
