/*
 * Looks up or creates the records kept between scenes, chooses the language and restores the
 * starting values. Both record lookups share one template, so they add and log in the same way.
 */
#include "game/core/general_settings.h"

#include "platform/log/log.h"
#include "platform/system/device.h"

namespace sortie {
namespace {

// An existing record comes back untouched and without a log line. The result refers into the map
// itself, so changes to it are what the next save writes.
template <class Record>
Record& Find_Or_Add(Ordered_Map<std::string, Record>& map, const std::string& key, const char* mapName) {
  auto [entry, added] = map.try_emplace(key);
  if (added) Log::Info(key + " is added into '" + mapName + "'.");
  return entry->second;
}

}  // namespace

bool General_Settings_CS::Is_Japanese() {
  return Use_Japanese && Device::Language() == System_Language::Japanese;
}

Scene_Record& General_Settings_CS::Find_Or_Add_Scene_Record(const std::string& key) {
  return Find_Or_Add(Scene_Record_Dic, key, "Scene_Record_Dic");
}

Player_Record& General_Settings_CS::Find_Or_Add_Player_Record(const std::string& key) {
  return Find_Or_Add(Player_Record_Dic, key, "Player_Record_Dic");
}

void General_Settings_CS::Reset() {
  Use_Japanese = true;
  Current_Option_Data = Option_Data{};
  Current_Score_Record = Score_Record{};
  Scene_Record_Dic.clear();
  Player_Record_Dic.clear();
  Selected_Scene_Index = 0;
  Selected_Scene_Name.clear();
  Selected_Player_Index = 0;
  Selected_Player_Name.clear();
  IsFireButtonPressing = false;
  IsBoostButtonPressing = false;
  IsZoomButtonPressing = false;
  IsViewButtonPressing = false;
  IsJoystickTouching = false;
  // Back to false, so the next Load reads the store again and Save refuses until then.
  savedDataRead = false;
  noviceModeForced = false;
  unreadableSavedData.reset();
  savedDataUnknowns = {};
}

}  // namespace sortie
