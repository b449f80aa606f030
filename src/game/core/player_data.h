#pragma once
// The selectable aircraft as authored with the game. The menu's aircraft
// selector and the mission's spawner share one Player_Data_Base; its order is
// the meaning of Selected_Player_Index.
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace sortie {

struct Player_Data {
  std::string Name;      // key of Player_Record_Dic
  std::string Name_JPN;
  Template Prefab;       // the aircraft object created for a sortie
  int Cost = 0;          // points one sortie costs
  // Star ratings for the selector only; the aircraft's real behaviour is set
  // on the components of its Prefab.
  int Speed = 0;
  int Turn = 0;
  int Fire = 0;
  int Armor = 0;
};

struct Player_Data_Base {
  std::vector<Player_Data> playerData;
};

}  // namespace sortie
