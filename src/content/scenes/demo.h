#pragma once
#include "platform/scene/scene.h"

namespace sortie::content {

// A small scene that proves the loop end to end and has something to look
// at: the showcase flight over the sea, an on-screen stick and fire control,
// a scene controller, and a beacon that reports through the log.
void Build_Demo(Scene& scene);

}  // namespace sortie::content
