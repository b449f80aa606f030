#pragma once
// The trace fields of the guns and of the sortie's statistics.
#include <nlohmann/json.hpp>

namespace sortie {
class Game_Object;
}

namespace sortie::runner {

// Adds barrelTempRate, barrelTempTargetRate and isOverHeating of the
// aircraft's guns to its "player" object; nothing for an aircraft without.
void Write_Gun_Fields(nlohmann::ordered_json& player, const Game_Object& aircraft);

// The "score" field: the sortie's statistics, Is_Finished and the enemies
// still to destroy; null without a score manager.
nlohmann::ordered_json Score_Fields();

}  // namespace sortie::runner
