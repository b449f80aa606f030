#include "content/effects/effects.h"
#include "content/effects/shells.h"
#include "content/enemies/enemy_units.h"
#include "content/enemies/unit_parts.h"
#include "content/enemies/unit_wiring.h"
#include "content/meshes/enemy_meshes.h"
#include "platform/math/rotation.h"

namespace sortie::content {
namespace {
// Metres at which a gun opens fire; its shells burn out a little further on.
constexpr float kGun_Range = 550;
}  // namespace

// The twin gun on its ring: the mount (with its barrels) is what blows off.
// It turns freely and fires bursts of light flak at a low pass within range.
void Build_Gun_Emplacement(Game_Object& root) {
  root.name = "Gun_Emplacement";
  Identify(root, Unit_Type::Ground, "AA Gun", 150);
  const Gun_Meshes& m = Gun_Emplacement_Meshes();
  Game_Object& base = Mesh_Part(root, "Base", m.base);
  Add_Box(base, Vec3(8.0f, 1.6f, 8.0f), Vec3(0, 0.5f, 0));
  Game_Object& mount = Mesh_Part(root, "Mount", m.mount, Vec3(0, kGun_Pivot_Height, 0));
  Add_Box(mount, Vec3(2.6f, 1.8f, 2.6f), Vec3(0, 0.9f, 0));
  Game_Object& barrels = Mesh_Part(mount, "Barrels", m.barrels, kGun_Trunnion);
  barrels.transform.Set_Local_Rotation(Euler(-35, 0, 0));  // raised toward the sky
  Add_Box(barrels, Vec3(1.4f, 0.5f, 4.4f), Vec3(0, 0, 2.5f));
  Arm_Gun(mount, barrels,
          {.elevationLimits = {-5, 85},
           .traverseSpeed = 60,
           .elevationSpeed = 45,
           .openFireAngle = 6,
           .visibleDist = kGun_Range,
           .fireTime = 2,
           .reloadTime = 2,
           .muzzles = {Vec3(-0.45f, 0, 4.9f), Vec3(0.45f, 0, 4.9f)}},
          {.speed = 300, .range = kGun_Range + 100, .rate = 6, .spread = 3.5f, .burstRadius = 1.0f, .attackPoint = 2});
  Wire_Ground_Unit(root, {.hitPoint = 60, .explosionPrefab = Build_Explosion_Effect, .blowUpParts = {mount.transform}});
}

// A parked supply truck; its load goes up first.
void Build_Supply_Truck(Game_Object& root) {
  root.name = "Supply_Truck";
  Identify(root, Unit_Type::Ground, "Supply Truck", 100);
  const Truck_Meshes& m = Supply_Truck_Meshes();
  Game_Object& chassis = Mesh_Part(root, "Chassis", m.chassis);
  Add_Box(chassis, Vec3(2.6f, 2.2f, 7.6f), Vec3(0, 1.1f, 0));
  Game_Object& cargo = Mesh_Part(root, "Cargo", m.cargo, Vec3(0, 1.35f, -1.2f));
  Add_Box(cargo, Vec3(2.4f, 2.3f, 4.6f), Vec3(0, 1.15f, 0));
  Wire_Ground_Unit(root,
                   {.hitPoint = 30, .explosionPrefab = Build_Explosion_Effect, .blowUpParts = {cargo.transform}});
}

// The island's command post: the roof and the radar dish fly off.
void Build_Command_Post(Game_Object& root) {
  root.name = "Command_Post";
  Identify(root, Unit_Type::Ground, "Command Post", 400);
  const Building_Meshes& m = Command_Post_Meshes();
  Game_Object& walls = Mesh_Part(root, "Walls", m.walls);
  Add_Box(walls, Vec3(18, kBuilding_Wall_Height + 2.0f, 12), Vec3(0, kBuilding_Wall_Height * 0.5f - 1.0f, 0));
  Game_Object& roof = Mesh_Part(root, "Roof", m.roof, Vec3(0, kBuilding_Wall_Height, 0));
  Add_Box(roof, Vec3(19, 2.6f, 13), Vec3(0, 1.3f, 0));
  Game_Object& dish = Mesh_Part(root, "Dish", m.dish, kBuilding_Dish_Foot);
  Add_Box(dish, Vec3(3.2f, 4.6f, 2.0f), Vec3(0, 2.5f, 0));
  Wire_Ground_Unit(root, {.hitPoint = 200,
                          .explosionPrefab = Build_Explosion_Effect,
                          .blowUpParts = {roof.transform, dish.transform}});
}

}  // namespace sortie::content
