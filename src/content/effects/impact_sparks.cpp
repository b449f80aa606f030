#include "content/effects/effects.h"
#include "content/effects/one_shot.h"
#include "game/presentation/delete_timer_base.h"

namespace sortie {

// Hits land at a few hundred metres, where a drone is a few pixels wide: the
// flash and the sparks are sized to read there, not only up close.
void Build_Impact_Sparks_Effect(Game_Object& root) {
  // The sparks fly longest (up to 0.5 s); the timer also outlasts the hit
  // sound an impact effect plays.
  root.Add_Component<Delete_Timer_Base_CS>().lifeTime = 1;
  Particle_System& sparks = One_Shot(root, 0.1f);
  sparks.main.maxParticles = 24;
  sparks.emission.bursts = {{0.0f, 16}};
  sparks.shape.kind = Particle_Shape_Kind::Sphere;
  sparks.shape.radius = 0.1f;
  sparks.main.startLifetime = {0.25f, 0.5f};
  sparks.main.startSpeed = {8.0f, 20.0f};
  sparks.main.startSize = {0.3f, 0.6f};
  sparks.main.startColor = {1.0f, 0.9f, 0.6f, 1.0f};
  sparks.main.gravityModifier = 1;
  sparks.overLifetime.colorEnd = {1.0f, 0.35f, 0.1f, 0.0f};
  sparks.render.blend = Particle_Blend::Additive;
  sparks.render.mode = Particle_Render_Mode::Stretched;
  sparks.render.velocityScale = 0.04f;

  Particle_System& flash = One_Shot(root.scene().Create_Object("Flash", &root.transform), 0.1f);
  flash.main.maxParticles = 2;
  flash.emission.bursts = {{0.0f, 1}};
  flash.shape.radius = 0;
  flash.main.startLifetime = 0.12f;
  flash.main.startSpeed = 0.0f;
  flash.main.startSize = 4.0f;
  flash.main.startColor = {1.0f, 0.95f, 0.8f, 1.0f};
  flash.overLifetime.sizeEnd = 0.3f;
  flash.render.blend = Particle_Blend::Additive;
}

}  // namespace sortie
