/*
 * Builds the enemy side of a test scene: score keeping and radar, single units, ships with
 * turrets, aircraft that break apart, formations and spawners. The Add_ functions create their
 * objects in the scene at once, while Named, Aircraft and Formation return templates that do
 * nothing until they are called on a root object. Templates nest: a spawner can hold a formation,
 * which instantiates aircraft, which carry a named explosion template. Those explosion names are
 * what lets a test find the results afterwards with Count_Named.
 */
#include "support/enemy_scene.h"

#include "game/core/game_controller.h"
#include "game/enemy/damage_control_air.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/damage_control_props.h"
#include "game/enemy/damage_control_ship.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/npc_id.h"
#include "game/enemy/npc_spawner.h"
#include "platform/animation/animator.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collision_mesh.h"
#include "platform/physics/mesh_collider.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"

namespace sortie::test {
namespace {

// A small tetrahedron: a triangle at y = 0 and a tip at y = 1, four points and four faces. It is
// built on the first call and then shared by every piece, which is why it is const.
std::shared_ptr<const Collision_Mesh> Piece_Mesh() {
  static auto mesh = Collision_Mesh::Make({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 1, 0}},
                                          {0, 1, 2, 0, 1, 3, 1, 2, 3, 2, 0, 3}, "piece");
  return mesh;
}

// `local` is relative to the root, so a piece keeps its place on the aircraft wherever the root is
// put.
Transform& Add_Piece(Game_Object& root, const char* name, Vec3 local) {
  Game_Object& piece = root.scene().Create_Object(name, &root.transform);
  piece.transform.Set_Local_Position(local);
  auto& collider = piece.Add_Component<Mesh_Collider>();
  collider.mesh = Piece_Mesh();
  collider.Set_Enabled(false);  // switched on when the aircraft breaks apart
  return piece.transform;
}

}  // namespace

// The name is captured by value, so the template may outlive the string it was made from. Calling
// it only renames the root; it adds no components.
Template Named(std::string name) {
  return [name](Game_Object& root) { root.name = name; };
}

// Creates three separate objects. The controller is not put in the result, so a test that needs it
// has to find it in the scene.
Referee Add_Referee(Scene& scene, bool useTimeLimit) {
  scene.Create_Object("Game_Controller").Add_Component<Game_Controller_CS>();
  Referee r;
  auto& score = scene.Create_Object("Score_Manager").Add_Component<Score_Manager_CS>();
  score.useTimeLimit = useTimeLimit;
  r.score = score;
  r.radar = scene.Create_Object("Radar").Add_Component<Radar_Control_CS>();
  return r;
}

// Every unit identified here is worth 100 points, so two kills amount to 200 before any other
// scoring rule.
void Identify(Game_Object& unit, Unit_Type type, const std::string& name) {
  auto& id = unit.Add_Component<NPC_ID_CS>();
  id.idProp.Type = type;
  id.idProp.Name = name;
  id.idProp.Points = 100;
}

// The position is set in world space after parenting, so a parent's own offset does not shift the
// unit.
template <class Damage>
Damage& Add_Unit(Scene& scene, const std::string& name, Unit_Type type, float hitPoint, Vec3 position,
                 Transform* parent) {
  Game_Object& unit = scene.Create_Object(name, parent);
  unit.transform.Set_Position(position);
  // Props get no NPC_ID_CS; for them `type` has no effect and `name` is only the object's name.
  if constexpr (!std::is_same_v<Damage, NPC_Damage_Control_Props_CS>) Identify(unit, type, name);
  unit.Add_Component<Message_Recorder_CS>();
  auto& damage = unit.Add_Component<Damage>();
  damage.hitPoint = hitPoint;
  damage.explosionPrefab = Named(kUnit_Explosion);
  return damage;
}

// The template's body is in this file, so other files can link only to the types instantiated
// here. A new damage control type needs its own line.
template NPC_Damage_Control_Base_CS& Add_Unit<NPC_Damage_Control_Base_CS>(Scene&, const std::string&, Unit_Type, float,
                                                                          Vec3, Transform*);
template NPC_Damage_Control_Props_CS& Add_Unit<NPC_Damage_Control_Props_CS>(Scene&, const std::string&, Unit_Type,
                                                                            float, Vec3, Transform*);
template NPC_Damage_Control_Air_CS& Add_Unit<NPC_Damage_Control_Air_CS>(Scene&, const std::string&, Unit_Type, float,
                                                                        Vec3, Transform*);
template NPC_Damage_Control_Ship_CS& Add_Unit<NPC_Damage_Control_Ship_CS>(Scene&, const std::string&, Unit_Type, float,
                                                                          Vec3, Transform*);

// A straight path of two points, 10000 units apart along z, on an object placed at `from`.
Spline_Path& Add_Path(Scene& scene, const std::string& name, Vec3 from) {
  auto& path = scene.Create_Object(name).Add_Component<Spline_Path>();
  path.transform().Set_Position(from);
  path.Set_Points({Vec3(0), Vec3(0, 0, 10000)}, false);
  return path;
}

// The hull is an ordinary sea unit, to which this adds a path to follow, an animator and the
// turrets as children.
Game_Object& Add_Ship(Scene& scene, const Ship_Settings& settings) {
  auto& hull = Add_Unit<NPC_Damage_Control_Ship_CS>(scene, "Ship", Unit_Type::Sea, settings.hullHitPoint);
  Game_Object& ship = hull.gameObject();
  auto& follower = ship.Add_Component<Spline_Follower>();
  follower.path = Add_Path(scene, "Ship_Path", Vec3(0, 0, 100));
  follower.speed = settings.speed;
  auto& animator = ship.Add_Component<Animator>();
  animator.controller.Add_Bool("Dead");
  animator.controller.Add_State("Sail", Clip_Ref{});
  animator.controller.Add_State("Sink", Clip_Ref{}, false);
  // The only transition leads from "Sail" to "Sink" when "Dead" is true. There is none back, so
  // clearing "Dead" later does not make the ship sail again.
  animator.controller.Add_Transition("Sail", "Sink", {{"Dead", true}});
  for (int i = 0; i < settings.turrets; ++i) {
    Game_Object& turret = scene.Create_Object("Turret_" + std::to_string(i), &ship.transform);
    // Turrets stand 10 units apart along the ship, starting behind its origin: three of them land
    // at z = -10, 0 and 10. Zero turrets leaves a bare hull.
    turret.transform.Set_Local_Position(Vec3(0, 3, float(i) * 10 - 10));
    turret.Add_Component<Message_Recorder_CS>();
    // Turrets are not passed to Identify, so they carry no type, name or points of their own.
    auto& damage = turret.Add_Component<NPC_Damage_Control_Ship_Turret_CS>();
    damage.hitPoint = settings.turretHitPoint;
    damage.explosionPrefab = Named(kTurret_Fire);
  }
  return ship;
}

// The settings are copied into the template, so each aircraft made from it starts with the same
// values and later changes by the caller do not reach it.
Template Aircraft(Aircraft_Settings settings) {
  return [settings](Game_Object& root) {
    root.name = settings.name;
    Identify(root, Unit_Type::Air, settings.name);
    root.Add_Component<Message_Recorder_CS>();
    auto& damage = root.Add_Component<NPC_Damage_Control_Air_CS>();
    damage.hitPoint = settings.hitPoint;
    damage.explosionPrefab = Named(kUnit_Explosion);
    // One main part and three sub parts, each a child with its collider switched off until the
    // break-up.
    damage.mainPart = Add_Piece(root, "Fuselage", Vec3(0));
    damage.subParts = {Add_Piece(root, "Left_Wing", Vec3(-3, 0, 0)), Add_Piece(root, "Right_Wing", Vec3(3, 0, 0)),
                       Add_Piece(root, "Tail", Vec3(0, 0, -4))};
    Game_Object& smoke = root.scene().Create_Object("Smoke", &root.transform);
    damage.smokeParticleSystems = {smoke.Add_Component<Particle_System>()};
    auto& animator = root.Add_Component<Animator>();
    animator.controller.Add_State("Fly", Clip_Ref{});
  };
}

// Members are children of the root, laid out along world x whatever the root's rotation. With a
// spacing of 20, three members stand 0, 20 and 40 units from the root.
Template Formation(int count, float spacing) {
  return [count, spacing](Game_Object& root) {
    root.name = "Formation";
    for (int i = 0; i < count; ++i) {
      Game_Object& member =
          root.scene().Instantiate(Aircraft({"Fighter"}), root.transform.Position() + Vec3(spacing * float(i), 0, 0),
                                   root.transform.Rotation(), &root.transform);
      // The aircraft template has already set the name to "Fighter", so the number must be given
      // after Instantiate. The name inside NPC_ID_CS stays "Fighter" for all members.
      member.name = "Fighter_" + std::to_string(i);
    }
  };
}

// Without a follower the spawner has no path, and `speed` is not used.
NPC_Spawner_CS& Add_Spawner(Scene& scene, Template unit, float speed, bool withFollower) {
  Game_Object& object = scene.Create_Object("Spawner");
  object.transform.Set_Position(Vec3(0, 100, 0));
  if (withFollower) {
    auto& follower = object.Add_Component<Spline_Follower>();
    // The path starts at the spawner's own position, 100 units up.
    follower.path = Add_Path(scene, "First_Path", Vec3(0, 100, 0));
    follower.speed = speed;
  }
  auto& spawner = object.Add_Component<NPC_Spawner_CS>();
  spawner.unitPrefab = std::move(unit);
  return spawner;
}

namespace {
int Count_In_Tree(const Game_Object& object, const std::string& name) {
  // An object waiting to be destroyed is skipped with its whole subtree, so its children do not
  // count either.
  if (object.Is_Pending_Destroy()) return 0;
  int n = object.name == name ? 1 : 0;
  for (Transform* child : object.transform.Children()) n += Count_In_Tree(child->gameObject(), name);
  return n;
}
}  // namespace

// Looks at every depth below the root objects and matches the name exactly: "Fighter" does not
// count "Fighter_0". Nested matches each count.
int Count_Named(const Scene& scene, const std::string& name) {
  int n = 0;
  for (Game_Object* root : scene.Root_Objects()) n += Count_In_Tree(*root, name);
  return n;
}

}  // namespace sortie::test
