#pragma once
// Where the game keeps its saved data on this device, and the store there.
// The store is opened on first use in the data directory by the opener that
// the program installs (the desktop's database, the page's storage); without
// one, and in tests, it is an in-memory store.
#include <functional>
#include <memory>
#include <string>

#include "platform/storage/key_value_store.h"

namespace sortie {

class Storage_Location {
 public:
  // $XDG_DATA_HOME/sortie, else ~/.local/share/sortie, unless set.
  static std::string Data_Directory();
  // Moving the data directory closes the store; the next use opens it there.
  static void Set_Data_Directory(std::string directory);

  // Empty when `directory` may hold the saved data: a writable directory, or
  // nothing yet under a writable directory (it is made when something is
  // first saved). Else what is wrong.
  static std::string Check_Data_Directory(const std::string& directory);

  using Store_Opener = std::function<std::unique_ptr<Key_Value_Store>(const std::string& directory)>;
  static void Set_Store_Opener(Store_Opener opener);  // {}: the in-memory store
  static Key_Value_Store& Store();
  static void Close_Store();

  // A just-started program: the default directory, the in-memory store.
  static void Reset();
};

}  // namespace sortie
