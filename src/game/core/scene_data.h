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
};

}  // namespace sortie
