#include "content/effects/effects.h"
#include "content/enemies/enemy_units.h"
#include "content/enemies/unit_parts.h"
#include "content/enemies/unit_wiring.h"
#include "content/meshes/enemy_meshes.h"
#include "game/enemy/haunebu_controller.h"
#include "platform/render/mesh_renderer.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"

namespace sortie::content {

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
