#pragma once
// One mission as authored with the game. The menu holds these in mission order.
#include <string>

namespace sortie {

struct Scene_Data {
  std::string Scene_Name;          // the scene to open; key of Scene_Record_Dic
  std::string Scene_Title;
  std::string Scene_Title_JPN;
  std::string Trigger_Scene_Name;  // the mission to clear first; empty: open from the start
  std::string Description;
  std::string Description_JPN;
  int Difficulty = 0;              // stars shown in the menu
  // A time-limited mission is cleared only with this many kill points when
  // the time is up; 0: lasting out the clock is enough.
  int Target_Score = 0;
};

}  // namespace sortie
