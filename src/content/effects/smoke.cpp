/*
 * Builds a looping smoke trail on the given object, emitting from the start; a caller can fetch
 * the system afterwards and change its colour or rate.
 */
#include "content/effects/effects.h"
#include "platform/particles/particle_system.h"

namespace sortie {

void Build_Smoke_Effect(Game_Object& root) {
  Particle_System& ps = root.Add_Component<Particle_System>();
  ps.main.looping = true;
  ps.main.duration = 1;
  ps.main.simulationSpace = Particle_Space::World;  // the trail stays behind the aircraft
  // At 40 puffs a second living up to 2.5 s, about 100 exist at once, so the cap leaves room for a
  // higher rate.
  ps.main.maxParticles = 150;
  ps.main.startLifetime = {1.5f, 2.5f};
  ps.main.startSpeed = {0.5f, 1.5f};
  ps.main.startSize = {1.0f, 1.5f};
  ps.main.startRotation = {0.0f, 360.0f};
  ps.main.startColor = {0.85f, 0.85f, 0.85f, 0.35f};
  ps.emission.rateOverTime = 40;
  ps.shape.kind = Particle_Shape_Kind::Cone;
  ps.shape.angle = 10;
  ps.shape.radius = 0.2f;
  ps.overLifetime.sizeStart = 1;
  ps.overLifetime.sizeEnd = 3;
  ps.overLifetime.colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
  ps.overLifetime.angularVelocity = {-20.0f, 20.0f};
}

}  // namespace sortie
