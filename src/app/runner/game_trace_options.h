#pragma once
// The "options" trace field: the options in force and what they applied.
#include <nlohmann/json.hpp>

namespace sortie::runner {

// Every Option_Data field by its saved name, then "renderScale" (the scale
// the renderer draws at), "isOpen" (whether the scene's options window is
// up; null in a scene without one) and "difficulty" (the level in force:
// "easy", "normal" or "hard").
nlohmann::ordered_json Options_Field();

}  // namespace sortie::runner
