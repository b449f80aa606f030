/*
 * Gathers the game-wide records into one document, writes it to the store and remembers how the
 * last attempt went. Pause and quit both go through Save, which needs Data_Load_Manager_CS::Load
 * to have run first; Awake sees to that. Each refusal or failed commit is counted and leaves the
 * remembered text and frame alone.
 */
#include "game/core/data_save_manager.h"

#include "game/core/data_load_manager.h"
#include "game/core/general_settings.h"
#include "game/core/saved_data.h"
#include "platform/log/log.h"
#include "platform/storage/storage_location.h"
#include "platform/time/time.h"

namespace sortie {
namespace {

struct Last_Save {
  std::string text;
  int64_t frame = -1;
  int64_t failed = 0;
  int64_t made = 0;
};
Last_Save& Last() {
  static Last_Save last;
  return last;
}

// Both vectors are filled in the map's order, so one index finds a name and its record; loading
// relies on that pairing.
template <class Record>
void Split(const Ordered_Map<std::string, Record>& map, std::vector<std::string>& names, std::vector<Record>& records) {
  names.reserve(map.size());
  records.reserve(map.size());
  for (const auto& [name, record] : map) {
    names.push_back(name);
    records.push_back(record);
  }
}

}  // namespace

void Data_Save_Manager_CS::Awake() { Data_Load_Manager_CS::Load(); }

void Data_Save_Manager_CS::On_Application_Pause(bool paused) {
  if (paused) Save();
}

void Data_Save_Manager_CS::On_Application_Quit() { Save(); }

bool Data_Save_Manager_CS::Save() {
  auto failed = [] {
    ++Last().failed;
    return false;
  };
  // Without this check, a save made before loading would put the defaults over the stored
  // progress.
  if (!General_Settings_CS::savedDataRead) {
    Log::Error("Data_Save_Manager_CS: the saved data has not been read in this run, so nothing is saved over it.");
    return failed();
  }
  std::string text = Current_Text();
  // The next start would refuse it and lose everything: keep the last save.
  if (text.size() > kMax_Saved_Data_Size) {
    Log::Error("Data_Save_Manager_CS: the records make a saved text of " + std::to_string(text.size()) +
               " bytes, more than the " + std::to_string(kMax_Saved_Data_Size) +
               " the game reads back; nothing is saved and the last save stays.");
    return failed();
  }

  Key_Value_Store& store = Storage_Location::Store();
  // The copy first: a store that writes key by key (the page's) then never
  // replaces the unreadable text before its copy is stored.
  if (General_Settings_CS::unreadableSavedData)
    store.Set_Bytes(kUnreadable_Saved_Data_Key, *General_Settings_CS::unreadableSavedData);
  store.Set(kSaved_Data_Key, text);
  // On failure the unreadable text stays in memory, so the next save tries to keep it aside again.
  if (!store.Commit()) return failed();
  General_Settings_CS::unreadableSavedData.reset();
  // The move comes after Set, which still needs the text.
  Last().text = std::move(text);
  Last().frame = Time::Frame_Count();
  ++Last().made;
  return true;
}

std::string Data_Save_Manager_CS::Current_Text() {
  Saved_Data data;
  data.Saved_Option_Data = General_Settings_CS::Current_Option_Data;
  data.Saved_Score_Record = General_Settings_CS::Current_Score_Record;
  Split(General_Settings_CS::Scene_Record_Dic, data.Saved_Scene_Names, data.Saved_Scene_Records);
  Split(General_Settings_CS::Player_Record_Dic, data.Saved_Player_Names, data.Saved_Player_Records);
  // Copied rather than moved, because later saves must write the same unknown members again.
  data.unknowns = General_Settings_CS::savedDataUnknowns;
  return Write_Saved_Data(data);
}

const std::string& Data_Save_Manager_CS::Last_Saved_Text() { return Last().text; }
int64_t Data_Save_Manager_CS::Last_Saved_Frame() { return Last().frame; }
int64_t Data_Save_Manager_CS::Failed_Saves() { return Last().failed; }
int64_t Data_Save_Manager_CS::Saves_Made() { return Last().made; }

}  // namespace sortie
