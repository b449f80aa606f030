#pragma once
// Where in the emitter's own coordinates a new particle starts and which way it
// flies (a unit direction; the start speed is applied by the system).
#include "platform/math/random.h"
#include "platform/particles/particle_settings.h"

namespace sortie {

struct Shape_Sample {
  Vec3 position{0};
  Vec3 direction{0, 0, 1};
};

Shape_Sample Sample_Shape(const Particle_Shape_Settings& shape, Random_Generator& random);

}  // namespace sortie
