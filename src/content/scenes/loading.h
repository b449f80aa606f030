#pragma once
// The scene the game starts with: it reads the saved data and opens the next
// scene of the build list.
#include "platform/scene/scene.h"

namespace sortie::content {

void Build_Loading(Scene& scene);

}  // namespace sortie::content
