#pragma once
// The camera rig of a mission scene: the chase camera with its near-miss
// trigger, the rig's audio source for near misses and the post-processing
// volume whose vignette the boost darkens.
#include "platform/scene/scene.h"

namespace sortie {
class Image;
}

namespace sortie::content {

// `viewIndicator`: the HUD image shown while the cockpit view is on.
Game_Object& Build_Camera_Rig(Scene& scene, Image* viewIndicator);

}  // namespace sortie::content
