#pragma once
// Puts every game-wide static back as a just-started program has it: the
// engine, the scene registry, the settings, Instance slots, the store.
namespace sortie::test {

void Reset_Everything();

}  // namespace sortie::test
