#include "content/effects/effects.h"
#include "content/effects/shells.h"
#include "content/enemies/enemy_units.h"
#include "content/enemies/unit_parts.h"
#include "content/enemies/unit_wiring.h"
#include "content/meshes/enemy_meshes.h"
#include "game/core/layers.h"
#include "game/enemy/fire_control.h"
#include "game/enemy/haunebu_controller.h"
#include "platform/particles/particle_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"

namespace sortie::content {
namespace {

// The ace's own attack: now and then a volley of big, slow, glowing orbs
// from a pod under its belly, aimed ahead of the player. Slow enough to see
// coming and to turn out of; held while an island, a ship or the sea stands
// between.
constexpr float kSaucer_Gun_Range = 500;  // metres
constexpr float kOrb_Speed = 110;         // m/s; the flak's shells fly at 300

Gun_Settings Saucer_Gun() {
  return {.elevationLimits = {-80, 60},
          .traverseSpeed = 90,
          .elevationSpeed = 60,
          .openFireAngle = 4,
          .visibleDist = kSaucer_Gun_Range,
          .fireTime = 1.2f,
          .reloadTime = 4,
          .leadTarget = true,
          .muzzles = {Vec3(-1.2f, 0, 1.0f), Vec3(0, 0, 1.2f), Vec3(1.2f, 0, 1.0f)},
          .muzzleFireSize = 1.2f};
}

Shell_Settings Saucer_Orbs() {
  return {.speed = kOrb_Speed,
          .range = kSaucer_Gun_Range + 100,
          .rate = 4,  // per muzzle: about fifteen orbs a volley
          .spread = 2.5f,
          .burstRadius = 2.0f,
          .attackPoint = 3,
          .size = 2.4f};
}

// The orbs glow in the rim lights' green, stop on islands and ships as well
// as on the sea, and are drawn round rather than as streaks.
void Make_Orbs(NPC_Fire_Control_CS& gun) {
  for (const Ref<Particle_System>& effect : gun.fireParticleSystems) {
    if (!effect || !effect->collision.enabled) continue;  // the muzzle flames
    effect->main.startColor = {0.55f, 1.0f, 0.7f, 1.0f};
    effect->overLifetime.colorEnd = {0.3f, 0.95f, 1.0f, 0.8f};
    effect->render.mode = Particle_Render_Mode::Billboard;
    effect->collision.collidesWith |= layers::Bit(layers::kDefault);
  }
}

}  // namespace

// The ace of an air battle: a tough saucer that dashes and hovers along its
// path. It breaks into disc, dome and pods; its follower sits on its own
// object, so the flyer's controller is what stops it when it is destroyed.
void Build_Saucer(Game_Object& root) {
  root.name = "Saucer";
  Identify(root, Unit_Type::Ace, "Saucer", 1000);
  const Flyer_Meshes& m = Saucer_Meshes();

  Game_Object& hull = Mesh_Part(root, "Hull", m.hull);
  Add_Hull_Collider(hull, m.hull);
  Game_Object& lights = Mesh_Part(hull, "Rim_Lights", m.lights);
  lights.Get_Component<Mesh_Renderer>()->material.emission = Vec3(0.35f, 0.9f, 0.5f);
  Game_Object& dome = Mesh_Part(root, "Dome", m.dome, Vec3(0, kFlyer_Top, 0));
  Add_Hull_Collider(dome, m.dome);
  Game_Object& pods = Mesh_Part(root, "Pods", m.pods, Vec3(0, kFlyer_Bottom, 0));
  Add_Hull_Collider(pods, m.pods);

  Air_Unit_Parts parts;
  parts.hitPoint = 300;
  parts.explosionPrefab = Build_Explosion_Effect;
  parts.mainPart = hull.transform;
  parts.subParts = {dome.transform, pods.transform};
  Wire_Air_Unit(root, parts);

  // The scene gives the follower its path (Add_Saucer).
  auto& follower = root.Add_Component<Spline_Follower>();
  follower.speed = 0;
  auto& controller = root.Add_Component<Haunebu_Controller_CS>();
  controller.speedRange = Vec2(15, 110);
  controller.intervalRange = Vec2(1, 5);

  Game_Object& pod = root.scene().Create_Object(kSaucer_Gun, &root.transform);
  pod.transform.Set_Local_Position(Vec3(0, kFlyer_Bottom - 1.0f, 0));
  Game_Object& barrel = root.scene().Create_Object("Barrel", &pod.transform);
  NPC_Fire_Control_CS& gun = Arm_Gun(pod, barrel, Saucer_Gun(), Saucer_Orbs());
  gun.sightBlockers = layers::Bit(layers::kDefault) | layers::Bit(layers::kWater);
  Make_Orbs(gun);
}

Game_Object& Add_Saucer(Scene& scene, Ref<Spline_Path> path, float startPosition) {
  Game_Object& flyer = scene.Instantiate(Build_Saucer);
  auto* follower = flyer.Get_Component<Spline_Follower>();
  follower->path = path;
  follower->position = startPosition;
  follower->Snap_To_Path();
  return flyer;
}

}  // namespace sortie::content
