// The trace fields of the result screen and of the records it changes.
#include "app/runner/game_trace_fields.h"
#include "app/runner/trace_fields.h"
#include "game/core/data_save_manager.h"
#include "game/core/general_settings.h"
#include "game/mission/mission_finished.h"

namespace sortie::runner {
namespace {

using Json = nlohmann::ordered_json;

// Copies one record under its members' own names. The JSON type keeps insertion order, so the
// order of these assignments is the order of the keys in the trace.
Json Scene_Record_Fields(const Scene_Record& r) {
  Json out;
  out["Scene_Title"] = r.Scene_Title;
  out["Scene_Title_JPN"] = r.Scene_Title_JPN;
  out["Is_Locked"] = r.Is_Locked;
  out["Is_Cleared"] = r.Is_Cleared;
  out["No_Continue"] = r.No_Continue;
  out["No_Boost"] = r.No_Boost;
  out["No_Reticle"] = r.No_Reticle;
  out["No_Radar"] = r.No_Radar;
  out["Hit_Rate"] = r.Hit_Rate;
  out["Shot_Dist"] = r.Shot_Dist;
  out["Is_Completed"] = r.Is_Completed;
  out["Cleared_Times"] = r.Cleared_Times;
  out["No_Continue_Times"] = r.No_Continue_Times;
  out["No_Boost_Times"] = r.No_Boost_Times;
  out["No_Reticle_Times"] = r.No_Reticle_Times;
  out["No_Radar_Times"] = r.No_Radar_Times;
  out["Best_Hit_Rate"] = r.Best_Hit_Rate;
  out["Best_Shot_Dist"] = r.Best_Shot_Dist;
  out["Cleared_Difficulty"] = r.Cleared_Difficulty;
  return out;
}

// What the screen shows now; the records hold the whole outcome from the
// first frame of the result on.
Json Result_Fields() {
  const Mission_Finished_CS* screen = Mission_Finished_CS::Instance.Get();
  if (!screen) return nullptr;
  const Mission_Result& result = screen->Result();
  Json out;
  out["phase"] = screen->Phase_Name();
  // Before the result has started these values are null, so a reader cannot take an early false
  // for a failed mission.
  out["isCompleted"] = screen->Has_Started() ? Json(result.isCompleted) : Json(nullptr);
  out["isCleared"] = screen->Has_Started() ? Json(result.isCleared) : Json(nullptr);
  Json achievements = Json::array();
  // The array stays empty, not null, until the result has started, and also when the mission was
  // not completed.
  if (screen->Has_Started() && result.isCompleted) {
    for (size_t i = 0; i < result.achievements.size(); ++i) {
      const Achievement_Outcome& a = result.achievements[i];
      // Steps_Shown() is a count and i starts at 0: with 2 steps shown, entries 0 and 1 have
      // "shown" true and entry 2 has it false, though its "earned" and "points" are already given.
      achievements.push_back(
          Json{{"name", a.name}, {"earned", a.met}, {"shown", int(i) < screen->Steps_Shown()}, {"points", a.points}});
    }
  }
  out["achievements"] = std::move(achievements);
  Json rows = Json::array();
  const bool scoreShown = screen->Current_Phase() == Mission_Finished_CS::Phase::Score ||
                          screen->Current_Phase() == Mission_Finished_CS::Phase::Done;
  // In the other phases "rows" is an empty array, even if the screen already holds rows.
  if (scoreShown) {
    int index = 0;
    for (const Mission_Finished_CS::Row& row : screen->Rows()) {
      // Compares the index first and then advances it. With Rows_Shown() at 1, the first row gives
      // its kills and the second is listed with its points but null kills.
      const bool counted = index++ < screen->Rows_Shown();
      rows.push_back(Json{{"name", row.name}, {"points", row.points}, {"kills", counted ? Json(row.kills) : Json(nullptr)}});
    }
  }
  out["rows"] = std::move(rows);
  out["rowsShown"] = screen->Rows_Shown();
  out["points"] = screen->Shown_Points();
  out["sortiePoints"] = screen->Has_Started() ? Json(result.sortiePoints) : Json(nullptr);
  out["total"] = screen->Shown_Total();
  // The level the sortie counts at, once it has ended.
  out["difficulty"] = screen->Has_Started() ? Json(Difficulty_Key(result.difficulty)) : Json(nullptr);
  return out;
}

// Reads the shared settings directly, so it needs no result screen and gives an object in any
// scene.
Json Records_Fields() {
  Json out;
  out["Total_Points"] = General_Settings_CS::Current_Score_Record.Total_Points;
  out["Selected_Scene_Index"] = General_Settings_CS::Selected_Scene_Index;
  out["Selected_Scene_Name"] = General_Settings_CS::Selected_Scene_Name;
  out["Selected_Player_Index"] = General_Settings_CS::Selected_Player_Index;
  out["Selected_Player_Name"] = General_Settings_CS::Selected_Player_Name;
  const auto& scenes = General_Settings_CS::Scene_Record_Dic;
  const auto found = scenes.find(General_Settings_CS::Selected_Scene_Name);
  // A selected name that has no record yet gives null here; the lookup by find adds no entry to
  // the dictionary.
  out["Scene_Record"] = found != scenes.end() ? Scene_Record_Fields(found->second) : Json(nullptr);
  return out;
}

}  // namespace

// Hands over two plain functions and one closure that carries its own counter. The counter starts
// at the saves made up to registration, so earlier saves are not reported.
void Register_Result_Trace_Fields() {
  Trace_Fields::Add("result", Result_Fields);
  Trace_Fields::Add("records", Records_Fields);
  // The text stored by a save of this frame (the last, if there were more);
  // left out of frames that stored none.
  Trace_Fields::Add("savedData", [seen = Data_Save_Manager_CS::Saves_Made()]() mutable -> Json {
    if (Data_Save_Manager_CS::Saves_Made() == seen) return nullptr;
    // Takes over the total instead of adding one: with seen at 3 and two saves since, it becomes
    // 5, the last text is given once and the next call returns null. A second call in the same
    // frame would therefore miss the save.
    seen = Data_Save_Manager_CS::Saves_Made();
    return Data_Save_Manager_CS::Last_Saved_Text();
  });
}

}  // namespace sortie::runner
