#include "content/enemies/enemy_units.h"
#include "content/enemies/unit_parts.h"
#include "content/meshes/enemy_meshes.h"
#include "game/enemy/sea_prop.h"
#include "platform/math/rotation.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace sortie::content {
namespace {

Sea_Prop_CS& Mark(Game_Object& root, bool isHighQuality) {
  auto& mark = root.Add_Component<Sea_Prop_CS>();
  mark.isHighQuality = isHighQuality;
  return mark;
}

void Add_Foam(Game_Object& root, float radius) {
  Game_Object& foam = Mesh_Part(root, "Foam", Sea_Props_Meshes(true).foam);
  foam.transform.Set_Local_Scale(Vec3(radius, 1, radius));
}

}  // namespace

// A channel buoy. The detailed one carries a lit lamp in its cage and surf.
void Build_Buoy(Game_Object& root, bool isHighQuality) {
  root.name = isHighQuality ? "Buoy_High" : "Buoy_Simple";
  Mark(root, isHighQuality);
  const Sea_Prop_Meshes& m = Sea_Props_Meshes(isHighQuality);
  Mesh_Part(root, "Body", m.buoy);
  if (isHighQuality) {
    Mesh_Part(root, "Lamp", m.buoyLamp).Get_Component<Mesh_Renderer>()->material.emission = Vec3(1.0f, 0.7f, 0.25f);
    Add_Foam(root, 2.0f);
  }
}

// A rock breaking the surface. Both variants have the same collider, so the
// sea quality changes only the look, never what the aircraft can strike.
void Build_Sea_Rock(Game_Object& root, bool isHighQuality) {
  root.name = isHighQuality ? "Sea_Rock_High" : "Sea_Rock_Simple";
  Mark(root, isHighQuality);
  const Sea_Prop_Meshes& m = Sea_Props_Meshes(isHighQuality);
  Game_Object& rock = Mesh_Part(root, "Rock", m.rock);
  Add_Box(rock, Vec3(kSea_Rock_Radius * 1.4f, kSea_Rock_Height + 3, kSea_Rock_Radius * 1.4f),
          Vec3(0, (kSea_Rock_Height - 3) * 0.5f, 0));
  if (isHighQuality) Add_Foam(root, kSea_Rock_Radius * 1.3f);
}

// The detailed variant shows as authored, like the sea's own surface, until
// the options apply the chosen sea quality.
void Add_Sea_Prop(Scene& scene, Sea_Prop_Builder build, Vec3 at, float heading, float scale) {
  for (bool high : {true, false}) {
    Game_Object& prop = scene.Instantiate([build, high](Game_Object& root) { build(root, high); }, at, Euler(0, heading, 0));
    prop.transform.Set_Local_Scale(Vec3(scale));
    prop.Set_Active(high);
  }
}

}  // namespace sortie::content
