/*
 * Brings a Saved_Data into the ranges of play, in place, and reports what it had to change.
 * Clamp_To_Game_Range passes the numeric fields one by one to a Clamper, which compares, logs and
 * overwrites; the log it gathers is the function's result. Flags, texts and names are left as they
 * are.
 */
#include "game/core/record_ranges.h"

#include <algorithm>
#include <cstdio>

namespace sortie {
namespace {

std::string Text_Of(int v) { return std::to_string(v); }
// Keeps the log short: 100 prints as "100", where std::to_string would give "100.000000".
std::string Text_Of(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

class Clamper {
 public:
  std::vector<std::string> changes;

  // Value and bounds deduce one T, so the bounds need the field's exact type: a float field takes
  // 0.0f, as a plain 0 would not compile.
  template <class T>
  void operator()(const std::string& where, T& value, T least, T most) {
    const T clamped = std::clamp(value, least, most);
    if (clamped == value) return;
    // Logged before the overwrite, while both numbers are at hand:
    // "Saved_Option_Data.Rendering_Index: 9 -> 3".
    changes.push_back(where + ": " + Text_Of(value) + " -> " + Text_Of(clamped));
    value = clamped;
  }
  // Counts only grow from 0.
  void Count(const std::string& where, int& value) { (*this)(where, value, 0, INT32_MAX); }
};

}  // namespace

std::vector<std::string> Clamp_To_Game_Range(Saved_Data& data) {
  Clamper c;
  Option_Data& o = data.Saved_Option_Data;
  c("Saved_Option_Data.Rendering_Index", o.Rendering_Index, 0, kRendering_Steps - 1);
  c("Saved_Option_Data.Sea_Quality_Index", o.Sea_Quality_Index, 0, kSea_Quality_Steps - 1);
  c("Saved_Option_Data.Difficulty_Index", o.Difficulty_Index, 0, kDifficulty_Steps - 1);

  Score_Record& s = data.Saved_Score_Record;
  c("Saved_Score_Record.Total_Points", s.Total_Points, 0, kMost_Total_Points);
  for (auto [name, kills] : {std::pair{"Kills_Bomber", &s.Kills_Bomber}, std::pair{"Kills_Fighter", &s.Kills_Fighter},
                             std::pair{"Kills_Artillery", &s.Kills_Artillery}, std::pair{"Kills_Secret", &s.Kills_Secret},
                             std::pair{"Kills_Battleship", &s.Kills_Battleship},
                             std::pair{"Kills_Destroyer", &s.Kills_Destroyer}, std::pair{"Kills_PTBoat", &s.Kills_PTBoat}})
    c.Count(std::string("Saved_Score_Record.") + name, *kills);

  // Names and records are parallel arrays and each record needs a name here; Read_Saved_Data gives
  // both the same length.
  for (size_t i = 0; i < data.Saved_Scene_Records.size(); ++i) {
    Scene_Record& r = data.Saved_Scene_Records[i];
    const std::string at = "'" + data.Saved_Scene_Names[i] + "'.";
    c.Count(at + "Cleared_Times", r.Cleared_Times);
    c.Count(at + "No_Continue_Times", r.No_Continue_Times);
    c.Count(at + "No_Boost_Times", r.No_Boost_Times);
    c.Count(at + "No_Reticle_Times", r.No_Reticle_Times);
    c.Count(at + "No_Radar_Times", r.No_Radar_Times);
    c(at + "Best_Hit_Rate", r.Best_Hit_Rate, 0.0f, kMost_Hit_Rate);
    c(at + "Best_Shot_Dist", r.Best_Shot_Dist, 0.0f, kMost_Shot_Dist);
    c(at + "Cleared_Difficulty", r.Cleared_Difficulty, 0, kDifficulty_Steps - 1);
  }
  for (size_t i = 0; i < data.Saved_Player_Records.size(); ++i) {
    Player_Record& r = data.Saved_Player_Records[i];
    const std::string at = "'" + data.Saved_Player_Names[i] + "'.";
    c.Count(at + "Sorties", r.Sorties);
    c.Count(at + "Kills", r.Kills);
    c.Count(at + "Losses", r.Losses);
  }
  // A member of a local is not moved implicitly; without std::move the list would be copied.
  return std::move(c.changes);
}

}  // namespace sortie
