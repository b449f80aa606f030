#pragma once
// The records kept across runs. Plain data with public fields and their
// defaults; the declaration order is the order the save writes them in, so
// add new fields at the end of a record.
#include <string>

namespace sortie {

// The options screen's choices.
struct Option_Data {
  int Rendering_Index = 1;
  int Sea_Quality_Index = 1;
  bool Enable_Reticle = true;
  bool Enable_Radar = true;
  bool Invert_Pitch = false;
  bool Novice_Mode = false;
  bool Enable_BGM = true;
  bool Enable_Sound = true;
  bool Enable_FPS = false;  // the frame counter is for those who ask for it
  int Difficulty_Index = 1;  // Easy, Normal, Hard (game/core/difficulty.h)
  bool operator==(const Option_Data&) const = default;
};

// Progress of one mission, keyed by its scene name. The achievement flags
// only ever go from false to true and the counters only grow.
struct Scene_Record {
  std::string Scene_Title;
  std::string Scene_Title_JPN;
  bool Is_Locked = true;
  bool Is_Cleared = false;
  bool No_Continue = false;
  bool No_Boost = false;
  bool No_Reticle = false;
  bool No_Radar = false;
  bool Hit_Rate = false;
  bool Shot_Dist = false;
  bool Is_Completed = false;
  int Cleared_Times = 0;
  int No_Continue_Times = 0;
  int No_Boost_Times = 0;
  int No_Reticle_Times = 0;
  int No_Radar_Times = 0;
  float Best_Hit_Rate = 0;
  float Best_Shot_Dist = 0;
  // The hardest level the mission has been cleared at. A sortie counts at
  // the easiest level it was flown at, and an older record cleared before
  // there were levels was cleared at Normal.
  int Cleared_Difficulty = 1;
  bool operator==(const Scene_Record&) const = default;
};

// One aircraft, keyed by its name. The counts are kept for the save's sake.
struct Player_Record {
  std::string Player_Name;
  std::string Player_Name_JPN;
  int Sorties = 0;
  int Kills = 0;
  int Losses = 0;
  bool operator==(const Player_Record&) const = default;
};

// Career totals. Total_Points is the balance that pays for the aircraft.
struct Score_Record {
  int Total_Points = 0;
  int Kills_Bomber = 0;
  int Kills_Fighter = 0;
  int Kills_Artillery = 0;
  int Kills_Secret = 0;
  int Kills_Battleship = 0;
  int Kills_Destroyer = 0;
  int Kills_PTBoat = 0;
  bool operator==(const Score_Record&) const = default;
};

}  // namespace sortie
