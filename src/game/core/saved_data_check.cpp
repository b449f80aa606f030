/*
 * Decides whether a text can be taken as saved data: Read_Saved_Data must accept it, it must hold
 * a known member, and then its values are clamped. The data is handed over only when both tests
 * pass.
 */
#include "game/core/saved_data_check.h"

#include <nlohmann/json.hpp>

#include "game/core/record_ranges.h"

namespace sortie {
namespace {

bool Has_A_Document_Member(std::string_view text) {
  // Parsed again because the reading does not tell absent members from defaults: "{}" reads as ok.
  // A member holding null counts as present.
  const auto root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!root.is_object()) return false;
  for (const char* member : {"Saved_Option_Data", "Saved_Score_Record", "Saved_Scene_Names", "Saved_Scene_Records",
                             "Saved_Player_Names", "Saved_Player_Records"})
    if (root.contains(member)) return true;
  return false;
}

}  // namespace

Saved_Data_Check Check_Saved_Data(std::string_view text) {
  Saved_Data_Check check;
  Saved_Data_Reading reading = Read_Saved_Data(text);
  if (!reading.ok) {
    check.problem = std::move(reading.problem);
    return check;
  }
  if (!Has_A_Document_Member(text)) {
    check.problem = "it holds none of the saved data's members";
    return check;
  }
  check.clamped = Clamp_To_Game_Range(reading.data);
  check.data = std::move(reading.data);
  check.ok = true;
  return check;
}

}  // namespace sortie
