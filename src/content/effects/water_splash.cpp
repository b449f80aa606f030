/*
 * Makes a two-part water splash: a ball of mist on the root and a jet of spray on a child. Both
 * play once, and the timer on the root removes them together.
 */
#include "content/effects/effects.h"
#include "content/effects/one_shot.h"
#include "game/presentation/delete_timer_base.h"
#include "platform/math/rotation.h"

namespace sortie {

void Build_Water_Splash_Effect(Game_Object& root) {
  // The mist hangs on longest (up to 2.85 s); the timer removes the splash
  // once it has gone.
  root.Add_Component<Delete_Timer_Base_CS>().lifeTime = 3;
  Particle_System& mist = One_Shot(root, 0.5f);
  mist.main.maxParticles = 20;
  // The mist starts 0.05 s after the spray. A burst has to fall within the 0.5 s duration, as the
  // system does not loop.
  mist.emission.bursts = {{0.05f, 14}};
  mist.shape.kind = Particle_Shape_Kind::Sphere;
  mist.shape.radius = 1.5f;
  mist.main.startLifetime = {1.8f, 2.8f};
  mist.main.startSpeed = {1.0f, 3.0f};
  mist.main.startSize = {3.0f, 5.0f};
  mist.main.startRotation = {0.0f, 360.0f};
  mist.main.startColor = {0.9f, 0.95f, 1.0f, 0.5f};
  mist.overLifetime.sizeEnd = 2;
  mist.overLifetime.colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
  mist.overLifetime.drag = 1.5f;

  // A separate object lets the spray be turned without turning the root. Its last drops are gone
  // by 1.6 s, before the timer runs out.
  Game_Object& column = root.scene().Create_Object("Spray", &root.transform);
  column.transform.Set_Local_Rotation(Euler(-90, 0, 0));  // the cone points up
  Particle_System& spray = One_Shot(column, 0.3f);
  spray.main.maxParticles = 80;
  spray.emission.bursts = {{0.0f, 60}};
  spray.shape.kind = Particle_Shape_Kind::Cone;
  spray.shape.angle = 18;
  spray.shape.radius = 0.8f;
  spray.main.startLifetime = {1.0f, 1.6f};
  spray.main.startSpeed = {8.0f, 16.0f};
  spray.main.startSize = {0.6f, 1.2f};
  spray.main.startColor = {0.85f, 0.92f, 1.0f, 0.9f};
  spray.main.gravityModifier = 1;
  spray.overLifetime.sizeEnd = 1.8f;
  spray.overLifetime.colorEnd = {1.0f, 1.0f, 1.0f, 0.0f};
}

}  // namespace sortie
