/*
 * Reads gun heat from the aircraft and the running statistics from the score manager, and writes
 * them as JSON for the trace. The gun values are added to an object the caller owns, while the
 * score field builds and returns its own. Nothing in the game is changed by either.
 */
#include "app/runner/game_trace_guns.h"

#include "app/runner/game_trace_sortie.h"
#include "game/mission/score_manager.h"
#include "platform/ui/text.h"
#include "game/player/fire_control.h"
#include "platform/object/game_object.h"

namespace sortie::runner {
namespace {

using Json = nlohmann::ordered_json;

// Starting from an explicit object makes an empty map come out as {} and not as null.
Json Map_Of(const Ordered_Map<std::string, int>& map) {
  Json out = Json::object();
  for (const auto& [name, value] : map) out[name] = value;
  return out;
}

}  // namespace

void Write_Gun_Fields(Json& player, const Game_Object& aircraft) {
  const auto* guns = aircraft.Get_Component<Player_Fire_Control_CS>();
  // Leaves the caller's object as it was, so the gun keys are absent rather than zero.
  if (!guns) return;
  player["barrelTempRate"] = guns->Barrel_Temp_Rate();
  player["barrelTempTargetRate"] = guns->Barrel_Temp_Target_Rate();
  player["isOverHeating"] = guns->Is_Over_Heating();
}

Json Score_Fields() {
  const Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
  if (!score) return nullptr;
  const Score_Data& data = score->Current_Score_Data();
  Json out;
  out["continueCount"] = data.continueCount;
  out["boostTime"] = data.boostTime;
  out["shotCount"] = data.shotCount;
  out["hitCount"] = data.hitCount;
  out["hitRate"] = data.hitRate();
  out["shotDist"] = data.shotDist;
  out["reticleUsageCount"] = data.reticleUsageCount;
  out["radarUsageCount"] = data.radarUsageCount;
  out["Points_Dic"] = Map_Of(data.Points_Dic);
  out["Kills_Dic"] = Map_Of(data.Kills_Dic);
  out["Is_Finished"] = score->Is_Finished;
  out["enemyCount"] = score->Enemy_Count();
  out["enemiesLeft"] = score->Enemies_Left();  // with the units spawners still owe
  // This key and timeLeft appear only when the mission has a time limit; their absence means there
  // is none.
  if (score->useTimeLimit) out["targetScore"] = score->targetScore;
  // A label that isn't there gives null, which keeps it distinct from one that is there but shows
  // an empty string.
  const auto shown = [](const Ref<Text>& text) { return text ? Json(text->text) : Json(nullptr); };
  out["messageText"] = shown(score->messageText);
  out["messageDistText"] = shown(score->messageDistText);
  out["timeText"] = shown(score->timeText);
  if (score->useTimeLimit) out["timeLeft"] = score->Time_Left();
  // Also here: the player field is left out from a loss to the next aircraft.
  out["lossCause"] = Loss_Cause_Field();
  return out;
}

}  // namespace sortie::runner
