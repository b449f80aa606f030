#pragma once
// The saved records as a file the player can carry to another device or keep
// aside: the export is the very text the store holds, and an import goes
// through the store's own reader before it may replace anything.
#include <string>

#include "game/core/saved_data.h"
#include "platform/system/application.h"

namespace sortie {

inline constexpr const char* kSave_File_Name = "sortie-save.json";

// Saves first, so the file and the device hold the same text, then hands
// that text to the platform as sortie-save.json.
Text_Export Export_Saved_Data();

// Puts an imported document in force in place of the records and saves it.
// When the save fails the records from before come back: false, and the
// game is as it was.
bool Replace_Saved_Data(Saved_Data data);

struct Saved_Data_Summary {
  std::string english, japanese;
};
// What a document holds in a few words, for the question before an import.
Saved_Data_Summary Summarise_Saved_Data(const Saved_Data& data);

}  // namespace sortie
