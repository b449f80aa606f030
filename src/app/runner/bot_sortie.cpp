/*
 * Puts the chosen mission, aircraft and starting points into the game's shared settings, loads the
 * scene, then lets the bot and the engine take turns frame by frame. The loop stops when the score
 * manager reports the end or the game clock reaches the limit. The outcome is then gathered from
 * the bot, the score manager and the mission result, in that order, because the result's points
 * replace the kill total.
 */
#include "app/runner/bot_sortie.h"

#include "content/player/aircraft_list.h"
#include "game/core/general_settings.h"
#include "game/mission/mission_finished.h"
#include "game/mission/score_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/time.h"

namespace sortie::runner {

Bot_Sortie_Outcome Fly_Bot_Sortie(const Bot_Sortie_Plan& plan) {
  using GS = General_Settings_CS;
  // An index outside the list, negative ones included, throws here before any setting has changed.
  const Player_Data& aircraft = content::Aircraft_List()->playerData.at(size_t(plan.aircraftIndex));
  GS::Selected_Scene_Name = plan.mission;
  GS::Selected_Player_Index = plan.aircraftIndex;
  GS::Selected_Player_Name = aircraft.Name;
  GS::Find_Or_Add_Player_Record(aircraft.Name);
  GS::Current_Score_Record.Total_Points = plan.startPoints;
  Scene_Manager::Load_Scene_Now(plan.mission);

  Bot_Sortie_Outcome outcome;
  outcome.cost = aircraft.Cost;
  Bot_Pilot bot(plan.mode);
  const double start = Time::Scaled_Time();
  while (Time::Scaled_Time() - start < plan.maxSeconds) {
    bot.Fly(float(plan.dt));
    Engine::Run_Frame(plan.dt);
    // Runs before the end check, so the callback also sees the frame in which the sortie ended.
    if (plan.afterFrame) plan.afterFrame(bot);
    const Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
    if (score && score->Is_Ended()) {
      outcome.ended = true;
      break;
    }
  }
  outcome.seconds = Time::Scaled_Time() - start;
  outcome.aircraftLost = bot.Losses();
  outcome.lossCauses = bot.Loss_Causes();
  if (const Score_Manager_CS* score = Score_Manager_CS::Instance.Get()) {
    const Score_Data& data = score->Current_Score_Data();
    // Three kills of a name worth 200 points add 600; a name with no points entry adds nothing.
    for (const auto& [name, kills] : data.Kills_Dic) {
      const auto points = data.Points_Dic.find(name);
      if (points != data.Points_Dic.end()) outcome.killPoints += points->second * kills;
    }
    outcome.sortiePoints = outcome.killPoints;
  }
  if (const Mission_Finished_CS* result = Mission_Finished_CS::Instance.Get(); result && result->Has_Started()) {
    outcome.completed = result->Result().isCompleted;
    outcome.cleared = result->Result().isCleared;
    outcome.sortiePoints = result->Result().sortiePoints;  // achievements too
  }
  return outcome;
}

}  // namespace sortie::runner
