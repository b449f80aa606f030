#pragma once
// What every scene over the sea has: sky, sun, both seas (the simple one
// inactive until the options pick it) and the water slab on the water layer
// that bullets splash on and wrecks strike.
#include "platform/scene/scene.h"

namespace sortie::content {

void Add_Sky_And_Sea(Scene& scene);

}  // namespace sortie::content
