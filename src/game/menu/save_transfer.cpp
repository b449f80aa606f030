/*
 * Carries the records between the static fields of the general settings and a document. Replacing
 * them is all or nothing in memory: a copy is taken, the load manager puts the document in force,
 * and a failed save brings the copy back. The summary reads just the document it is given, so it
 * can be shown before anything is replaced.
 */
#include "game/menu/save_transfer.h"

#include "game/core/data_load_manager.h"
#include "game/core/data_save_manager.h"
#include "game/core/general_settings.h"

namespace sortie {
namespace {

using GS = General_Settings_CS;

// Everything Replace_Saved_Data may change, to put back when the save fails.
struct Records_In_Force {
  // The initialisers copy the settings at construction, so the object must exist before the new
  // data is put in force.
  Option_Data options = GS::Current_Option_Data;
  Score_Record score = GS::Current_Score_Record;
  Ordered_Map<std::string, Scene_Record> scenes = GS::Scene_Record_Dic;
  Ordered_Map<std::string, Player_Record> players = GS::Player_Record_Dic;
  Saved_Data_Unknowns unknowns = GS::savedDataUnknowns;

  // The maps and unknowns are moved out, so this works once per object.
  void Restore() {
    GS::Current_Option_Data = options;
    GS::Current_Score_Record = score;
    GS::Scene_Record_Dic = std::move(scenes);
    GS::Player_Record_Dic = std::move(players);
    GS::savedDataUnknowns = std::move(unknowns);
  }
};

}  // namespace

Text_Export Export_Saved_Data() {
  // A device that cannot store the records still lets the player take them.
  Data_Save_Manager_CS::Save();
  return Application::Export_Text(kSave_File_Name, Data_Save_Manager_CS::Current_Text());
}

bool Replace_Saved_Data(Saved_Data data) {
  Records_In_Force before;
  Data_Load_Manager_CS::Use(std::move(data));
  if (Data_Save_Manager_CS::Save()) return true;
  before.Restore();
  return false;
}

Saved_Data_Summary Summarise_Saved_Data(const Saved_Data& data) {
  int cleared = 0;
  // Two cleared scenes among five names read "2 of 5 missions cleared".
  for (const Scene_Record& scene : data.Saved_Scene_Records) cleared += scene.Is_Cleared ? 1 : 0;
  const std::string missions = std::to_string(data.Saved_Scene_Names.size());
  const std::string done = std::to_string(cleared);
  const std::string points = std::to_string(data.Saved_Score_Record.Total_Points);
  const std::string aircraft = std::to_string(data.Saved_Player_Names.size());
  return {done + " of " + missions + " missions cleared, " + points + " points, records of " + aircraft + " aircraft.",
          "ミッション " + missions + " 件中 " + done + " 件クリア、" + points + " ポイント、機体 " + aircraft + " 機の記録。"};
}

}  // namespace sortie
