/*
 * Turns mesh handles into trees of scene objects below a given root. Part makes each child, and
 * the Add functions decide the nesting: a nested object moves with its parent, as a barrel does
 * with its turret. An island is a single mesh and goes on the root itself.
 */
#include "content/meshes/models.h"

#include "content/meshes/island_meshes.h"
#include "platform/math/rotation.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace sortie::content {
namespace {

Game_Object& Part(Game_Object& parent, const char* name, const Mesh_Handle& mesh, Vec3 at = Vec3(0)) {
  Game_Object& part = parent.scene().Create_Object(name, &parent.transform);
  part.transform.Set_Local_Position(at);
  part.Add_Component<Mesh_Renderer>().mesh = mesh;
  return part;
}

}  // namespace

void Add_Fighter_Model(Game_Object& root, const Aircraft_Meshes& meshes) {
  Game_Object& fuselage = Part(root, "Fuselage", meshes.fuselage);
  Game_Object& glow = Part(fuselage, "Nozzle_Glow", meshes.nozzleGlow);
  glow.Get_Component<Mesh_Renderer>()->material.emission = Vec3(0.55f, 0.22f, 0.05f);
  // Wings and tail get no offset because their meshes are already modelled in the aircraft's
  // frame.
  Part(root, "Wing_R", meshes.wingRight);
  Part(root, "Wing_L", meshes.wingLeft);
  Part(root, "Tail", meshes.tail);
}

void Add_Warship_Model(Game_Object& root) {
  const Ship_Meshes& m = Warship_Meshes();
  Part(root, "Hull", m.hull);
  // Both turrets share one mesh. The rear one is looked up by name below, so the two spellings
  // must agree.
  for (auto [name, at] : {std::pair{"Turret_Front", kShip_Front_Turret}, std::pair{"Turret_Rear", kShip_Rear_Turret}}) {
    Game_Object& turret = Part(root, name, m.turret, at);
    Part(turret, "Barrel", m.barrel, kTurret_Barrel_Pivot);
  }
  // The rear turret faces aft.
  root.transform.Find("Turret_Rear")->Set_Local_Rotation(Angle_Axis(180, Vec3(0, 1, 0)));
}

void Add_Island_Model(Game_Object& root, int variant) {
  root.Add_Component<Mesh_Renderer>().mesh = Island_Mesh(variant);
}

}  // namespace sortie::content
