#pragma once
// The build list of the game: every scene with its position.
namespace sortie::content {

// Registers every scene in build-list order (safe to call more than once).
void Register_Scenes();

}  // namespace sortie::content
