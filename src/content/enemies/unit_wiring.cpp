/*
 * Gives a unit the component that plays out its destruction and copies hit points, explosion and
 * part references onto it from a settings struct. The enemy functions differ in the component
 * class they add and pass through Durability for the two fields they share. A template calls its
 * function once its parts exist, since the structs point at them. Wire_Spawner instead sets up a
 * moving object that makes units later.
 */
#include "content/enemies/unit_wiring.h"

#include "game/core/layers.h"
#include "game/enemy/damage_control_air.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/damage_control_props.h"
#include "game/enemy/damage_control_ship.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/npc_spawner.h"
#include "game/player/damage_control.h"
#include "platform/physics/collider.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"

namespace sortie::content {
namespace {

// Returns the control as its base type, so a field that only a derived class has must be set
// through the derived reference, as Wire_Air_Unit can with its own `control`.
NPC_Damage_Control_Base_CS& Durability(NPC_Damage_Control_Base_CS& control, float hitPoint, const Template& explosion) {
  control.hitPoint = hitPoint;
  control.explosionPrefab = explosion;
  return control;
}

}  // namespace

// An aircraft's airframe sits on the enemy aircraft's layer, which the
// player's bullets strike and the player's own aircraft passes through.
NPC_Damage_Control_Base_CS& Wire_Air_Unit(Game_Object& root, const Air_Unit_Parts& parts) {
  root.layer = layers::kEnemy_Aircraft;
  // The layer belongs to each object, so setting the root's alone would leave the parts' colliders
  // on theirs. The walk reaches only colliders that exist by now: Build_Saucer adds those of hull,
  // dome and pods before it calls this.
  for (Collider* collider : root.Get_Components_In_Children<Collider>(true))
    collider->gameObject().layer = layers::kEnemy_Aircraft;
  auto& control = root.Add_Component<NPC_Damage_Control_Air_CS>();
  control.mainPart = parts.mainPart;
  control.subParts = parts.subParts;
  control.smokeParticleSystems = parts.smokeParticleSystems;
  control.damagedSmokeColor = parts.damagedSmokeColor;
  return Durability(control, parts.hitPoint, parts.explosionPrefab);
}

NPC_Damage_Control_Base_CS& Wire_Ground_Unit(Game_Object& root, const Ground_Unit_Parts& parts) {
  auto& control = Durability(root.Add_Component<NPC_Damage_Control_Base_CS>(), parts.hitPoint, parts.explosionPrefab);
  control.blowUpParts = parts.blowUpParts;
  return control;
}

NPC_Damage_Control_Base_CS& Wire_Ship(Game_Object& root, const Ship_Parts& parts) {
  // Covers the ship as a whole. Build_Patrol_Ship wires each turret with a control of its own, 80
  // hit points apiece beside the ship's 600.
  return Durability(root.Add_Component<NPC_Damage_Control_Ship_CS>(), parts.hitPoint, parts.explosionPrefab);
}

NPC_Damage_Control_Base_CS& Wire_Turret(Game_Object& turret, const Turret_Parts& parts) {
  return Durability(turret.Add_Component<NPC_Damage_Control_Ship_Turret_CS>(), parts.hitPoint, parts.explosionPrefab);
}

// Props score nothing and carry no identity.
NPC_Damage_Control_Base_CS& Wire_Prop(Game_Object& root, const Ground_Unit_Parts& parts) {
  auto& control = Durability(root.Add_Component<NPC_Damage_Control_Props_CS>(), parts.hitPoint, parts.explosionPrefab);
  control.blowUpParts = parts.blowUpParts;
  return control;
}

// The spawner flies the path and makes its unit before the first frame, as
// its child, so the unit flies along.
void Wire_Spawner(Game_Object& spawner, const Spawner_Parts& parts) {
  auto& follower = spawner.Add_Component<Spline_Follower>();
  // Path and start position go in before the snap, which places the spawner by them. Without a
  // path the snap is skipped and the spawner stays where it was put.
  follower.path = parts.path;
  follower.speed = parts.speed;
  follower.position = parts.startPosition;
  if (parts.path) follower.Snap_To_Path();
  auto& npcSpawner = spawner.Add_Component<NPC_Spawner_CS>();
  npcSpawner.unitPrefab = parts.unit;
  npcSpawner.allowRespawn = parts.allowRespawn;
  npcSpawner.respawnInterval = parts.respawnInterval;
  npcSpawner.respawnSpline = parts.respawnSpline;
}

// Unlike Wire_Air_Unit, this leaves the layers of the aircraft and its colliders as they are.
void Wire_Player_Damage(Game_Object& aircraft, const Player_Damage_Parts& parts) {
  auto& control = aircraft.Add_Component<Player_Damage_Control_CS>();
  control.hitPoint = parts.hitPoint;
  control.explosionPrefab = parts.explosionPrefab;
  control.waterSplashPrefab = parts.waterSplashPrefab;
  control.mainPart = parts.mainPart;
  control.subParts = parts.subParts;
  control.smokeParticleSystems = parts.smokeParticleSystems;
  control.dyingParticleSystems = parts.dyingParticleSystems;
  control.damagedSmokeColor = parts.damagedSmokeColor;
}

}  // namespace sortie::content
