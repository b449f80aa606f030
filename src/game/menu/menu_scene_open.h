#pragma once
// The one place the menu leaves for another scene. The Play button's object
// is passed so that an opener with a fade on that button can take over here.
#include <string>

#include "platform/object/ref.h"

namespace sortie {

class Game_Object;

// Returns false (with an error line) for a scene the build does not know.
bool Menu_Open_Scene(const Ref<Game_Object>& button, const std::string& sceneName);

}  // namespace sortie
