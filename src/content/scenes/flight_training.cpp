/*
 * Fills a practice scene in two builds that differ only in the aircraft template passed to the
 * shared builder. That builder sets up the mission stage first, then places drones, a sea fort, a
 * warship and distant islands at fixed world positions. Each target gets a collider and a damage
 * component with its own hit points, so it can be shot down separately from its neighbours.
 */
#include "content/scenes/flight_training.h"

#include "content/effects/effects.h"
#include "content/enemies/unit_parts.h"
#include "content/meshes/aircraft_meshes.h"
#include "content/meshes/island_meshes.h"
#include "content/meshes/models.h"
#include "content/meshes/palette.h"
#include "content/meshes/ship_meshes.h"
#include "content/player/player_aircraft.h"
#include "content/scenes/mission_stage.h"
#include "game/enemy/damage_control_air.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/damage_control_ship.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "platform/math/rotation.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace sortie::content {
namespace {

void Add_Drone(Scene& scene, Vec3 at, float heading) {
  Game_Object& drone = scene.Create_Object("Target_Drone");
  drone.transform.Set_Position_And_Rotation(at, Euler(0, heading, 0));
  Add_Fighter_Model(drone, Enemy_Fighter_Meshes());
  // Two boxes form a cross, 10.5 wide across the wings and 11.5 long down the fuselage. One box
  // round both would also catch shots through the empty corners between wing and tail.
  Add_Box(drone, Vec3(10.5f, 1.6f, 3.5f), Vec3(0, 0, -0.4f));  // the wings
  Add_Box(drone, Vec3(1.8f, 1.8f, 11.5f), Vec3(0, 0, 0.5f));   // the fuselage
  auto& droneDamage = drone.Add_Component<NPC_Damage_Control_Air_CS>();
  droneDamage.hitPoint = 60;
  droneDamage.explosionPrefab = Build_Explosion_Effect;
  Identify(drone, Unit_Type::Air, "Target Drone", 100);
}

// The mesh is built on the first call and shared by every block after that; each block's size
// comes from the scale of its model.
const Mesh_Handle& Concrete_Block() {
  static const Mesh_Handle mesh = [] {
    Mesh_Builder b("Concrete_Block");
    b.Box(Vec3(0), Vec3(1), palette::kRock);
    return b.Build();
  }();
  return mesh;
}

// The size goes on a child "Model" and on the collider, not on the block's own transform. Scaling
// the block itself would stretch whatever is parented to it: a gun at x = 10 on a fort scaled by
// 40 would land at 400.
Game_Object& Block(Scene& scene, const char* name, Transform* parent, Vec3 at, Vec3 size) {
  Game_Object& block = scene.Create_Object(name, parent);
  block.transform.Set_Local_Position(at);
  Game_Object& look = scene.Create_Object("Model", &block.transform);
  look.transform.Set_Local_Scale(size);
  look.Add_Component<Mesh_Renderer>().mesh = Concrete_Block();
  Add_Box(block, size);
  return block;
}

// A concrete platform standing in the sea with two gun emplacements on top.
void Add_Sea_Fort(Scene& scene, Vec3 at) {
  // The block is centred on its position, so raising it by half its height of 8 puts its foot at
  // the given point.
  Game_Object& fort = Block(scene, "Sea_Fort", nullptr, at + Vec3(0, 4, 0), Vec3(40, 8, 28));
  for (float x : {-10.0f, 10.0f}) {
    // Positions are local to the fort: half its height (4) plus half the gun's height (1.5) gives
    // 5.5, so the gun rests on the roof.
    Game_Object& gun = Block(scene, "Gun_Emplacement", &fort.transform, Vec3(x, 5.5f, 0), Vec3(6, 3, 6));
    gun.Add_Component<NPC_Damage_Control_Base_CS>().hitPoint = 120;
    Identify(gun, Unit_Type::Ground, "Gun Emplacement", 150);
  }
}

// The warship with its two turrets, which the target searches aim at.
void Add_Warship(Scene& scene, Vec3 at, float heading) {
  Game_Object& ship = scene.Create_Object("Warship");
  ship.transform.Set_Position_And_Rotation(at, Euler(0, heading, 0));
  Add_Warship_Model(ship);
  Add_Box(ship, Vec3(9, 9, 66), Vec3(0, 1.5f, -1));
  auto& shipDamage = ship.Add_Component<NPC_Damage_Control_Ship_CS>();
  shipDamage.hitPoint = 600;
  shipDamage.explosionPrefab = Build_Explosion_Effect;
  Identify(ship, Unit_Type::Sea, "Warship", 500);
  for (const char* name : {"Turret_Front", "Turret_Rear"}) {
    // The turrets are found by name in the ship's model and used without a check, so
    // Add_Warship_Model has to run first and supply both names.
    Game_Object& turret = ship.transform.Find(name)->gameObject();
    auto& hull = turret.Add_Component<Sphere_Collider>();
    hull.radius = 2.6f;
    hull.center = Vec3(0, 1, 0);
    turret.Add_Component<NPC_Damage_Control_Ship_Turret_CS>().hitPoint = 150;
  }
}

void Build_Training(Scene& scene, Template aircraft) {
  Mission_Stage_Settings stage;
  // Add_Player uses this template only when no aircraftList is given, so none is set here.
  stage.aircraft = std::move(aircraft);
  Build_Mission_Stage(scene, stage);

  Add_Drone(scene, Vec3(0, 125, -100), 0);
  Add_Drone(scene, Vec3(-70, 150, 120), 30);
  Add_Drone(scene, Vec3(90, 110, 260), 300);
  Add_Drone(scene, Vec3(-20, 180, 480), 180);
  Add_Sea_Fort(scene, Vec3(-260, 0, 520));
  Add_Warship(scene, Vec3(230, 0, 760), 90);

  // Islands on the horizon, for a sense of speed and height.
  const std::pair<Vec3, float> islands[] = {{Vec3(-820, 0, 1500), 20}, {Vec3(420, 0, 2300), 140},
                                            {Vec3(-2300, 0, 3300), 75}, {Vec3(600, 0, -1800), 200}};
  int variant = 0;
  for (const auto& [at, heading] : islands) {
    Game_Object& island = scene.Create_Object("Island");
    island.transform.Set_Position_And_Rotation(at, Euler(0, heading, 0));
    // The counter wraps round, so more islands than variants is fine. Unlike Add_Island, this adds
    // no Mesh_Collider.
    Add_Island_Model(island, variant++ % kIsland_Variants);
  }
}

}  // namespace

void Build_Flight_Training(Scene& scene) { Build_Training(scene, Build_Player_Aircraft); }

void Build_Flight_Training_Homing(Scene& scene) { Build_Training(scene, Build_Player_Aircraft_Homing); }

}  // namespace sortie::content
