#pragma once
#include "platform/scene/scene.h"

namespace sortie::content {

// A tiny scene that proves the loop end to end: a scene controller, an
// on-screen stick and fire control, and a beacon that reports through the log.
void Build_Demo(Scene& scene);

}  // namespace sortie::content
