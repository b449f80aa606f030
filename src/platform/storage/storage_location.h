#pragma once
// Where the game keeps its saved data on this device.
#include <string>

namespace sortie {

class Storage_Location {
 public:
  // $XDG_DATA_HOME/sortie, else ~/.local/share/sortie, unless set.
  static std::string Data_Directory();
  static void Set_Data_Directory(std::string directory);
  static void Reset();
};

}  // namespace sortie
