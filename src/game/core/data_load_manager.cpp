/*
 * Turns the stored text into the game-wide state, then moves on to the next scene. Load reads the
 * store once, and only a text that parses is clamped and handed to Use, which overwrites the
 * options, score and record maps. With no text or a bad one those fields stay as they were, and
 * Start still opens the next scene.
 */
#include "game/core/data_load_manager.h"

#include "game/core/general_settings.h"
#include "game/core/record_ranges.h"
#include "game/core/saved_data.h"
#include "platform/log/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/storage_location.h"

namespace sortie {
namespace {

// Pairs names[i] with records[i], the reverse of the save side's Split. The loop counts names
// alone, so `records` must be at least as long. The records are moved out and must not be read
// afterwards.
template <class Record>
Ordered_Map<std::string, Record> Map_Of(std::vector<std::string>& names, std::vector<Record>& records) {
  Ordered_Map<std::string, Record> map;
  for (size_t i = 0; i < names.size(); ++i) map.try_emplace(names[i], std::move(records[i]));
  return map;
}

}  // namespace

// One line for however many values were off, naming the first few.
void Data_Load_Manager_CS::Warn_Of_Clamped(const std::vector<std::string>& changes) {
  if (changes.empty()) return;
  constexpr size_t kNamed = 4;
  std::string line = "Data_Load_Manager_CS: " + std::to_string(changes.size()) +
                     (changes.size() == 1 ? " saved value was" : " saved values were") +
                     " outside what the game allows and " + (changes.size() == 1 ? "is" : "are") +
                     " brought into range (";
  for (size_t i = 0; i < changes.size() && i < kNamed; ++i) line += (i ? "; " : "") + changes[i];
  // With 6 changes the line names four, then ends in "; and 2 more".
  if (changes.size() > kNamed) line += "; and " + std::to_string(changes.size() - kNamed) + " more";
  Log::Warning(line + ").");
}

void Data_Load_Manager_CS::Start() {
  Load();
  Open_Next_Scene();
}

void Data_Load_Manager_CS::Load() {
  if (General_Settings_CS::savedDataRead) return;
  // Set before the outcome is known, so an absent or unreadable text also counts as read and Save
  // is no longer refused.
  General_Settings_CS::savedDataRead = true;

  Read_Result stored = Storage_Location::Store().Get(kSaved_Data_Key);
  // A store that cannot be read has said so itself and refuses every write.
  if (stored.status == Read_Status::Failed) return;
  if (stored.status == Read_Status::Absent || stored.value.empty()) {
    Log::Info("Saved data is not found.");
    return;
  }
  Log::Info("Saved data was found in device.");
  Saved_Data_Reading reading = Read_Saved_Data(stored.value);
  if (!reading.ok) {
    Log::Error("Data_Load_Manager_CS: the saved data cannot be read (" + reading.problem +
               "); the game starts with the defaults and the next save keeps the text under '" +
               kUnreadable_Saved_Data_Key + "'.");
    General_Settings_CS::unreadableSavedData = std::move(stored.value);
    return;
  }
  Warn_Of_Clamped(Clamp_To_Game_Range(reading.data));
  Use(std::move(reading.data));
}

void Data_Load_Manager_CS::Use(Saved_Data d) {
  General_Settings_CS::savedDataUnknowns = std::move(d.unknowns);
  General_Settings_CS::Current_Option_Data = d.Saved_Option_Data;
  // Must follow the copy above, or the saved options would switch a forced novice mode off again.
  if (General_Settings_CS::noviceModeForced) General_Settings_CS::Current_Option_Data.Novice_Mode = true;
  General_Settings_CS::Current_Score_Record = d.Saved_Score_Record;
  General_Settings_CS::Scene_Record_Dic = Map_Of(d.Saved_Scene_Names, d.Saved_Scene_Records);
  General_Settings_CS::Player_Record_Dic = Map_Of(d.Saved_Player_Names, d.Saved_Player_Records);
}

void Data_Load_Manager_CS::Open_Next_Scene() {
  const int next = Scene_Manager::Active_Scene_Index() + 1;
  // With 5 scenes, index 4 gives 5 and is refused; an active index of -1 gives 0 and is refused
  // too.
  if (next <= 0 || next >= static_cast<int>(Scene_Manager::Build_List().size())) {
    Log::Error("Data_Load_Manager_CS: the build list has no scene after '" + Scene_Manager::Active_Scene_Name() + "'.");
    return;
  }
  Scene_Manager::Load_Scene(next);
}

}  // namespace sortie
