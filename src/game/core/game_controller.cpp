/*
 * Sets the frame rate, pauses by stopping the time scale and telling subscribers, and reloads the
 * active scene.
 */
#include "game/core/game_controller.h"

#include "game/player/player_spawner.h"
#include "platform/scene/scene_manager.h"
#include "platform/system/application.h"
#include "platform/time/time.h"

namespace sortie {

void Game_Controller_CS::Awake() { Instance = this; }

void Game_Controller_CS::Start() {
  Application::Set_VSync_Count(0);
  Application::Set_Target_Frame_Rate(60);
}

void Game_Controller_CS::Pause(bool isPaused) {
  Time::Set_Time_Scale(isPaused ? 0.0f : 1.0f);
  if (!Pause_Event.Empty()) Pause_Event.Invoke(isPaused);
}

void Game_Controller_CS::Reload_Scene() {
  if (Player_Spawner_CS::Instance) Player_Spawner_CS::Instance->Return_Cost();
  // Set directly rather than through Pause, so Pause_Event is not raised; without it a retry from
  // a pause would start frozen.
  Time::Set_Time_Scale(1.0f);
  Scene_Manager::Load_Scene(Scene_Manager::Active_Scene_Name());
}

void Game_Controller_CS::Reset_Statics() {
  Pause_Event.Clear();
}

}  // namespace sortie
