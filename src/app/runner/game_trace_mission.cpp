/*
 * Builds the mission's trace value from the scene's mission profile, then adds what the HUD
 * status, the score manager and the mission result can tell, with null or a fallback where one of
 * these is absent.
 */
#include "app/runner/game_trace_mission.h"

#include "game/core/difficulty.h"
#include "game/hud/mission_status.h"
#include "game/mission/mission_finished.h"
#include "game/mission/mission_profile.h"
#include "game/mission/score_manager.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"

namespace sortie::runner {

using Json = nlohmann::ordered_json;

Json Mission_Field() {
  const Scene& scene = Scene_Manager::Active();
  const Mission_Profile_CS* profile = scene.Find_Object_Of_Type<Mission_Profile_CS>(true);
  // The profile decides the whole field: without one the value is a bare null, not an object full
  // of nulls.
  if (!profile) return nullptr;
  Json mission;
  mission["file"] = profile->file;
  mission["objective"] = profile->objective;
  const UI_Mission_Status_CS* status = scene.Find_Object_Of_Type<UI_Mission_Status_CS>(true);
  mission["objectiveText"] = status && status->objectiveText ? Json(status->objectiveText->text) : Json(nullptr);
  const Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
  // The manager alone is not enough: with useTimeLimit off, targetScore is reported as null,
  // whatever number it holds.
  mission["targetScore"] = score && score->useTimeLimit ? Json(score->targetScore) : Json(nullptr);
  mission["sky"] = profile->sky;
  mission["weather"] = profile->weather;
  // The result keeps the easiest level flown at; before its component
  // exists the level in force is all there is.
  const Mission_Finished_CS* result = scene.Find_Object_Of_Type<Mission_Finished_CS>(true);
  mission["difficulty"] = Difficulty_Key(result ? result->Sortie_Difficulty() : Current_Difficulty());
  return mission;
}

}  // namespace sortie::runner
