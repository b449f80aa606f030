#include "content/effects/effects.h"
#include "platform/math/rotation.h"
#include "platform/particles/particle_system.h"

namespace sortie {

void Build_Afterburner_Effect(Game_Object& root) {
  Game_Object& flame = root.scene().Create_Object("Flame", &root.transform);
  flame.transform.Set_Local_Rotation(Euler(0, 180, 0));  // out of the back of the nozzle
  Particle_System& ps = flame.Add_Component<Particle_System>();
  ps.main.looping = true;
  ps.main.duration = 1;
  ps.main.simulationSpace = Particle_Space::Local;  // a flame, not a trail: it rides with the aircraft
  ps.main.maxParticles = 60;
  ps.main.startLifetime = {0.12f, 0.18f};
  ps.main.startSpeed = {8.0f, 10.0f};
  ps.main.startSize = {0.5f, 0.7f};
  ps.main.startColor = {1.0f, 0.55f, 0.25f, 1.0f};
  ps.emission.enabled = false;
  ps.emission.rateOverTime = 120;
  ps.shape.kind = Particle_Shape_Kind::Cone;
  ps.shape.angle = 3;
  ps.shape.radius = 0.15f;
  ps.overLifetime.sizeEnd = 0.2f;
  ps.overLifetime.colorStart = {0.6f, 0.8f, 1.0f, 1.0f};  // blue-white at the nozzle
  ps.overLifetime.colorEnd = {1.0f, 0.6f, 0.3f, 0.0f};
  ps.render.blend = Particle_Blend::Additive;
  ps.render.mode = Particle_Render_Mode::Stretched;
  ps.render.velocityScale = 0.08f;
}

}  // namespace sortie
