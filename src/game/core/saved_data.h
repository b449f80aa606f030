#pragma once
// The saved document: everything that lasts, as one compact JSON text kept
// under "Saved_Data". Members are named and ordered as the records' fields,
// the maps go as a names array and a records array in the maps' order, and a
// float is written with the fewest digits that read back to the same value,
// so a document read and written again is the same text.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/records.h"
#include "game/core/unknown_members.h"

namespace sortie {

struct Saved_Data {
  Option_Data Saved_Option_Data;
  Score_Record Saved_Score_Record;
  std::vector<std::string> Saved_Scene_Names;
  std::vector<Scene_Record> Saved_Scene_Records;
  std::vector<std::string> Saved_Player_Names;
  std::vector<Player_Record> Saved_Player_Records;
  // Members it held that this build has no field for.
  Saved_Data_Unknowns unknowns;
  bool operator==(const Saved_Data&) const = default;
};

inline constexpr const char* kSaved_Data_Key = "Saved_Data";
inline constexpr const char* kUnreadable_Saved_Data_Key = "Saved_Data_Unreadable";
// Far above any real document (a few kilobytes); a larger text is not read,
// so none is written either.
inline constexpr size_t kMax_Saved_Data_Size = 16u << 20;

std::string Write_Saved_Data(const Saved_Data& data);

struct Saved_Data_Reading {
  bool ok = false;
  std::string problem;  // why the text was refused
  Saved_Data data;      // the document when ok; defaults otherwise
};

// Reads a document without trusting it. A missing or null member or record
// reads as its defaults and unknown members are kept aside in `unknowns`
// (written again after the known ones); anything else that
// is off (not JSON, a wrong type, a number out of range, a repeated member or
// name, more records than names) refuses the whole text.
Saved_Data_Reading Read_Saved_Data(std::string_view text);

}  // namespace sortie
