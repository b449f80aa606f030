#pragma once
// The "menu" field of the runner's trace.
#include <nlohmann/json.hpp>

namespace sortie::runner {

// selectedScene, selectedPlayer and the panel shown ("missions",
// "aircraft", "start", or null when none of them is); null outside the menu.
nlohmann::ordered_json Menu_Fields();

}  // namespace sortie::runner
