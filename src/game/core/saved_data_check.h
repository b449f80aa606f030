#pragma once
// A saved document that comes from outside the store (a file the player
// brings along), read the way the loading scene reads the store: the same
// reader refuses what it refuses, the same ranges clamp what they clamp.
// Nothing in the game changes until the caller puts the result in force.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/saved_data.h"

namespace sortie {

struct Saved_Data_Check {
  bool ok = false;
  std::string problem;               // why the text is refused
  Saved_Data data;                   // when ok, already in the game's ranges
  std::vector<std::string> clamped;  // the values the ranges changed
};

// On top of the store's reader, a text with none of the document's members
// is refused too: any JSON object reads as a document of defaults, and
// taking one would wipe the records.
Saved_Data_Check Check_Saved_Data(std::string_view text);

}  // namespace sortie
