#pragma once
// The build list of the game: every scene with its position.
#include "content/missions/mission_file.h"

namespace sortie::content {

// Registers every scene in build-list order (safe to call more than once).
void Register_Scenes();
// A mission from a file of its own (not the campaign's), registered after
// every other scene under its name, which is also the key of its records.
void Register_Mission_Scene(const Mission_File& mission);

}  // namespace sortie::content
