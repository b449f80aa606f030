#pragma once
// The "mission" trace field: what the mission being flown is.
#include <nlohmann/json.hpp>

namespace sortie::runner {

// "file" (the mission file's name), "objective" ("destroy_all" or
// "score_attack"), "objectiveText" (the HUD's objective line as shown),
// "targetScore" (null without a countdown), "sky", "weather" and
// "difficulty" (the level the sortie counts at so far: "easy", "normal" or
// "hard"); null in a scene that was not made from a mission file.
nlohmann::ordered_json Mission_Field();

}  // namespace sortie::runner
