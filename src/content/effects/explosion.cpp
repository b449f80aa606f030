/*
 * Builds an explosion from three one-shot particle systems that start together: smoke on the root
 * itself, and a fireball and sparks on child objects. The removal timer sits on the root, so its
 * children go with it, and its time has to outlast the slowest system.
 */
#include "content/effects/effects.h"
#include "content/effects/one_shot.h"
#include "game/presentation/delete_timer_base.h"

namespace sortie {

void Build_Explosion_Effect(Game_Object& root) {
  // The smoke lingers longest (a burst at 0.1 s, up to 4 s of life); the
  // timer takes the whole tree once it has gone.
  root.Add_Component<Delete_Timer_Base_CS>().lifeTime = 5;
  Particle_System& smoke = One_Shot(root, 0.5f);
  smoke.main.maxParticles = 40;
  // Each burst stays below its system's limit of 40 particles (18, 30 and 28 here); a larger burst
  // needs a larger limit.
  smoke.emission.bursts = {{0.1f, 18}};
  smoke.shape.kind = Particle_Shape_Kind::Sphere;
  smoke.shape.radius = 2;
  smoke.main.startLifetime = {2.5f, 4.0f};
  smoke.main.startSpeed = {1.0f, 4.0f};
  smoke.main.startSize = {4.0f, 7.0f};
  smoke.main.startRotation = {0.0f, 360.0f};
  smoke.main.startColor = {0.22f, 0.2f, 0.19f, 0.75f};
  smoke.main.gravityModifier = -0.04f;  // the hot cloud rises a little
  smoke.overLifetime.sizeStart = 0.7f;
  smoke.overLifetime.sizeEnd = 2.2f;
  smoke.overLifetime.colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
  smoke.overLifetime.drag = 0.8f;
  smoke.overLifetime.angularVelocity = {-30.0f, 30.0f};

  Particle_System& fire = One_Shot(root.scene().Create_Object("Fireball", &root.transform), 0.2f);
  fire.main.maxParticles = 40;
  fire.emission.bursts = {{0.0f, 30}};
  fire.shape.kind = Particle_Shape_Kind::Sphere;
  fire.shape.radius = 1;
  fire.main.startLifetime = {0.5f, 0.9f};
  fire.main.startSpeed = {4.0f, 12.0f};
  fire.main.startSize = {3.0f, 5.5f};
  fire.main.startRotation = {0.0f, 360.0f};
  fire.main.startColor = {1.0f, 0.62f, 0.22f, 1.0f};
  fire.overLifetime.sizeStart = 0.6f;
  fire.overLifetime.sizeEnd = 1.5f;
  fire.overLifetime.colorEnd = {0.7f, 0.25f, 0.1f, 0.0f};
  fire.overLifetime.drag = 3;
  // Additive blending only brightens what is behind it, which suits fire and sparks. The dark
  // smoke keeps the default blend, since added light could not darken the sky.
  fire.render.blend = Particle_Blend::Additive;

  Particle_System& sparks = One_Shot(root.scene().Create_Object("Sparks", &root.transform), 0.2f);
  sparks.main.maxParticles = 40;
  sparks.emission.bursts = {{0.0f, 28}};
  sparks.shape.kind = Particle_Shape_Kind::Sphere;
  sparks.shape.radius = 0.5f;
  sparks.main.startLifetime = {0.6f, 1.2f};
  sparks.main.startSpeed = {18.0f, 35.0f};
  sparks.main.startSize = {0.25f, 0.45f};
  sparks.main.startColor = {1.0f, 0.85f, 0.5f, 1.0f};
  // Full gravity bends the sparks' paths downwards, while drag slows them.
  sparks.main.gravityModifier = 1;
  sparks.overLifetime.colorEnd = {1.0f, 0.4f, 0.1f, 0.0f};
  sparks.overLifetime.drag = 1;
  sparks.render.blend = Particle_Blend::Additive;
  sparks.render.mode = Particle_Render_Mode::Stretched;
  sparks.render.velocityScale = 0.05f;
}

}  // namespace sortie
