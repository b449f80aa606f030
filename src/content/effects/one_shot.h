#pragma once
// The start of every one-off effect's particle systems.
#include "platform/particles/particle_system.h"

namespace sortie {

// A system on `on` that plays once, simulated in the world, and emits only
// by the bursts the caller adds.
inline Particle_System& One_Shot(Game_Object& on, float duration) {
  Particle_System& ps = on.Add_Component<Particle_System>();
  ps.main.duration = duration;
  ps.main.looping = false;
  ps.main.simulationSpace = Particle_Space::World;
  ps.emission.rateOverTime = 0;
  return ps;
}

}  // namespace sortie
