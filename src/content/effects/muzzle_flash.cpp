/*
 * Sets up one particle system on the root that fires a single burst of six short streaks. With
 * looping off and a rate of 0, that burst is all it emits, and the last streak is gone after about
 * 0.08 s.
 */
#include "content/effects/effects.h"
#include "platform/particles/particle_system.h"

namespace sortie {

void Build_Muzzle_Flash_Effect(Game_Object& root) {
  Particle_System& ps = root.Add_Component<Particle_System>();
  ps.main.looping = false;
  ps.main.duration = 0.05f;
  ps.main.simulationSpace = Particle_Space::Local;  // the flash stays on the moving gun
  // No timer is added here, so this action is what removes the object.
  ps.main.stopAction = Particle_Stop_Action::Destroy;
  ps.main.maxParticles = 10;
  ps.emission.rateOverTime = 0;
  ps.emission.bursts = {{0.0f, 6}};
  ps.shape.kind = Particle_Shape_Kind::Cone;
  ps.shape.angle = 8;
  ps.shape.radius = 0.05f;
  ps.main.startLifetime = {0.05f, 0.08f};
  ps.main.startSpeed = {10.0f, 20.0f};
  ps.main.startSize = {0.8f, 1.4f};
  ps.main.startRotation = {0.0f, 360.0f};
  ps.main.startColor = {1.0f, 0.8f, 0.4f, 1.0f};
  ps.overLifetime.sizeEnd = 0.4f;
  ps.overLifetime.colorEnd = {1.0f, 0.5f, 0.2f, 0.0f};
  ps.render.blend = Particle_Blend::Additive;
  ps.render.mode = Particle_Render_Mode::Stretched;
  ps.render.lengthScale = 2;
}

}  // namespace sortie
