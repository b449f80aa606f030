/*
 * Builds a gun's shells and muzzle flames as particle systems, and wires turret, barrel and fire
 * control to work as one gun. Arm_Gun ties it together: it adds the three scripts, links them to
 * each other, then makes a tracer system and a flame per muzzle and puts both in the fire
 * control's list. Both systems loop with emission off, so a burst needs only the emission
 * switched. The two impact builders serve as prefabs for the tracer's collision script, one for a
 * struck target and one for water.
 */
#include "content/effects/shells.h"

#include <string>

#include "content/effects/one_shot.h"
#include "game/core/layers.h"
#include "game/enemy/cannon_vertical.h"
#include "game/enemy/fire_collision.h"
#include "game/enemy/fire_control.h"
#include "game/enemy/turret_horizontal.h"
#include "platform/particles/particle_system.h"

namespace sortie::content {

Particle_System& Add_Shell_Tracers(Game_Object& barrel, const char* name, Vec3 at, const Shell_Settings& s) {
  Game_Object& muzzle = barrel.scene().Create_Object(name, &barrel.transform);
  muzzle.transform.Set_Local_Position(at);
  muzzle.layer = layers::kEnemy_Shell;
  Particle_System& ps = muzzle.Add_Component<Particle_System>();
  ps.main.looping = true;
  ps.main.playOnAwake = true;
  ps.main.duration = 1;
  ps.main.simulationSpace = Particle_Space::World;  // shells fly on when the gun turns
  ps.main.startSpeed = s.speed;
  // A shell lives just long enough to cover its range: 650 m at 280 m/s gives about 2.3 s. The
  // speed must not be zero.
  ps.main.startLifetime = s.range / s.speed;
  ps.main.startSize = s.size;
  // Bright orange-white and long: a player sees a burst coming and can turn.
  ps.main.startColor = {1.0f, 0.75f, 0.35f, 1.0f};
  // The shells in flight at once are rate times lifetime, with 8 to spare: 10 a second for 2.3 s
  // gives 23 + 8 = 31. A cap below that product would hold back shells in a long burst.
  ps.main.maxParticles = int(s.rate * s.range / s.speed) + 8;
  ps.emission.enabled = false;
  ps.emission.rateOverTime = s.rate;
  ps.shape.kind = Particle_Shape_Kind::Cone;
  ps.shape.angle = s.spread;
  ps.shape.radius = 0.05f;
  ps.overLifetime.colorEnd = {1.0f, 0.45f, 0.2f, 0.6f};
  ps.collision.enabled = true;
  // The aircraft and the sea only: the gun's own hull never stops its shells.
  ps.collision.collidesWith = layers::Bit(layers::kPlayer) | layers::Bit(layers::kWater);
  ps.collision.radius = s.burstRadius;
  ps.collision.lifetimeLoss = 1;
  ps.render.blend = Particle_Blend::Additive;
  ps.render.mode = Particle_Render_Mode::Stretched;
  ps.render.lengthScale = 2;
  ps.render.velocityScale = 0.025f;

  auto& hits = muzzle.Add_Component<NPC_Fire_Collision_CS>();
  hits.thisParticleSystem = ps;
  hits.attackPoint = s.attackPoint;
  hits.hitTargetPrefab = Build_Shell_Hit_Effect;
  hits.waterHitPrefab = Build_Shell_Splash_Effect;
  return ps;
}

Particle_System& Add_Muzzle_Fire(Game_Object& muzzle, float size) {
  Game_Object& flame = muzzle.scene().Create_Object("Muzzle_Fire", &muzzle.transform);
  Particle_System& ps = flame.Add_Component<Particle_System>();
  ps.main.looping = true;
  ps.main.duration = 1;
  ps.main.simulationSpace = Particle_Space::Local;  // stays on the moving barrel
  // At 30 a second and at most 0.07 s each, about two flames live at a time, well under this cap.
  ps.main.maxParticles = 16;
  ps.emission.enabled = false;
  ps.emission.rateOverTime = 30;
  ps.shape.kind = Particle_Shape_Kind::Cone;
  ps.shape.angle = 10;
  ps.shape.radius = 0.05f;
  ps.main.startLifetime = {0.04f, 0.07f};
  ps.main.startSpeed = {8.0f, 16.0f};
  ps.main.startSize = {size, 1.6f * size};
  ps.main.startRotation = {0.0f, 360.0f};
  ps.main.startColor = {1.0f, 0.85f, 0.45f, 1.0f};
  ps.overLifetime.sizeEnd = 0.4f;
  ps.overLifetime.colorEnd = {1.0f, 0.5f, 0.15f, 0.0f};
  ps.render.blend = Particle_Blend::Additive;
  ps.render.mode = Particle_Render_Mode::Stretched;
  ps.render.lengthScale = 2;
  return ps;
}

NPC_Fire_Control_CS& Arm_Gun(Game_Object& turret, Game_Object& barrel, const Gun_Settings& gun,
                             const Shell_Settings& shells) {
  auto& fire = turret.Add_Component<NPC_Fire_Control_CS>();
  auto& traverse = turret.Add_Component<NPC_Turret_Horizontal_CS>();
  auto& elevation = barrel.Add_Component<NPC_Cannon_Vertical_CS>();
  // Both aiming scripts point at the one fire control and it points back at both, so all three
  // must exist before the links are set.
  traverse.fireControlScript = fire;
  traverse.limitFlag = gun.limitFlag;
  traverse.limitAngles = gun.traverseArc;
  traverse.rotationSpeed = gun.traverseSpeed;
  traverse.openFireAngle = gun.openFireAngle;
  elevation.fireControlScript = fire;
  elevation.limitAngles = gun.elevationLimits;
  elevation.rotationSpeed = gun.elevationSpeed;
  elevation.openFireAngle = gun.openFireAngle;
  fire.turretScript = traverse;
  fire.cannonScript = elevation;
  fire.visibleDist = gun.visibleDist;
  fire.fireTime = gun.fireTime;
  fire.reloadTime = gun.reloadTime;
  // Zero stands for no lead. Otherwise the aim gets the same speed as the shells themselves, so
  // the two cannot drift apart.
  fire.shellSpeed = gun.leadTarget ? shells.speed : 0;
  int n = 0;
  for (Vec3 at : gun.muzzles) {
    // Numbering starts at 1. Two muzzles give Muzzle_1 and Muzzle_2 and four entries in the list;
    // with no muzzles the list gets nothing to switch.
    const std::string name = "Muzzle_" + std::to_string(++n);
    Particle_System& tracers = Add_Shell_Tracers(barrel, name.c_str(), at, shells);
    fire.fireParticleSystems.push_back(tracers);
    // The flame hangs under the tracer's own object, which already sits at the muzzle, so it needs
    // no offset.
    fire.fireParticleSystems.push_back(Add_Muzzle_Fire(tracers.gameObject(), gun.muzzleFireSize));
  }
  return fire;
}

void Build_Shell_Hit_Effect(Game_Object& root) {
  // The smoke lasts longest, so it is the root and takes the rest with it.
  Particle_System& smoke = One_Shot(root, 0.1f);
  smoke.main.stopAction = Particle_Stop_Action::Destroy;
  smoke.main.maxParticles = 6;
  smoke.emission.bursts = {{0.0f, 4}};
  smoke.shape.kind = Particle_Shape_Kind::Sphere;
  smoke.shape.radius = 0.8f;
  smoke.main.startLifetime = {0.6f, 0.9f};
  smoke.main.startSpeed = {1.0f, 3.0f};
  smoke.main.startSize = {2.5f, 3.5f};
  smoke.main.startColor = {0.2f, 0.2f, 0.2f, 0.7f};
  smoke.overLifetime.sizeEnd = 2.0f;
  smoke.overLifetime.colorEnd = {1, 1, 1, 0};

  Particle_System& flash = One_Shot(root.scene().Create_Object("Flash", &root.transform), 0.1f);
  flash.main.maxParticles = 10;
  flash.emission.bursts = {{0.0f, 1}};
  // With no radius and no speed, the single flash particle stays at the point of impact.
  flash.shape.radius = 0;
  flash.main.startLifetime = 0.1f;
  flash.main.startSpeed = 0.0f;
  flash.main.startSize = 3.5f;
  flash.main.startColor = {1.0f, 0.85f, 0.5f, 1.0f};
  flash.overLifetime.sizeEnd = 0.3f;
  flash.render.blend = Particle_Blend::Additive;
}

void Build_Shell_Splash_Effect(Game_Object& root) {
  Particle_System& spray = One_Shot(root, 0.1f);
  // One system makes up the whole splash, so its own stop can remove the object without a timer.
  spray.main.stopAction = Particle_Stop_Action::Destroy;
  spray.main.maxParticles = 8;
  spray.emission.bursts = {{0.0f, 6}};
  spray.shape.kind = Particle_Shape_Kind::Cone;
  spray.shape.angle = 12;
  spray.shape.radius = 0.5f;
  spray.main.startLifetime = {0.6f, 1.0f};
  spray.main.startSpeed = {6.0f, 12.0f};
  spray.main.startSize = {1.2f, 2.2f};
  spray.main.startColor = {0.9f, 0.95f, 1.0f, 0.8f};
  spray.main.gravityModifier = 1;
  spray.overLifetime.sizeEnd = 1.8f;
  spray.overLifetime.colorEnd = {1, 1, 1, 0};
}

}  // namespace sortie::content
