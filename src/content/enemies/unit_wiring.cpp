#include "content/enemies/unit_wiring.h"

#include "game/enemy/damage_control_base.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"

namespace sortie::content {
namespace {

NPC_Damage_Control_Base_CS& Durability(NPC_Damage_Control_Base_CS& control, float hitPoint, const Template& explosion) {
  control.hitPoint = hitPoint;
  control.explosionPrefab = explosion;
  return control;
}

}  // namespace

// The break-apart fields (mainPart, subParts, smokeParticleSystems,
// damagedSmokeColor) belong to the aircraft kind of damage control; until
// it is here the unit takes hits with the common one.
NPC_Damage_Control_Base_CS& Wire_Air_Unit(Game_Object& root, const Air_Unit_Parts& parts) {
  return Durability(root.Add_Component<NPC_Damage_Control_Base_CS>(), parts.hitPoint, parts.explosionPrefab);
}

NPC_Damage_Control_Base_CS& Wire_Ground_Unit(Game_Object& root, const Ground_Unit_Parts& parts) {
  auto& control = Durability(root.Add_Component<NPC_Damage_Control_Base_CS>(), parts.hitPoint, parts.explosionPrefab);
  control.blowUpParts = parts.blowUpParts;
  return control;
}

NPC_Damage_Control_Base_CS& Wire_Ship(Game_Object& root, const Ship_Parts& parts) {
  return Durability(root.Add_Component<NPC_Damage_Control_Base_CS>(), parts.hitPoint, parts.explosionPrefab);
}

NPC_Damage_Control_Base_CS& Wire_Turret(Game_Object& turret, const Turret_Parts& parts) {
  return Durability(turret.Add_Component<NPC_Damage_Control_Ship_Turret_CS>(), parts.hitPoint, parts.explosionPrefab);
}

// Props score nothing and carry no identity; their own damage control kind
// comes with the props' destruction.
NPC_Damage_Control_Base_CS& Wire_Prop(Game_Object& root, const Ground_Unit_Parts& parts) {
  return Wire_Ground_Unit(root, parts);
}

// Creates the unit the way the enemy spawner does at its start: at the
// spawner's place, as its child, so it flies the spawner's path.
void Wire_Spawner(Game_Object& spawner, const Spawner_Parts& parts) {
  auto& follower = spawner.Add_Component<Spline_Follower>();
  follower.path = parts.path;
  follower.speed = parts.speed;
  follower.position = parts.startPosition;
  if (parts.path) follower.Snap_To_Path();
  if (parts.unit)
    spawner.scene().Instantiate(parts.unit, spawner.transform.Position(), spawner.transform.Rotation(),
                                &spawner.transform);
}

// The player's damage control is not in the game yet; the aircraft carries
// the parts it will use (disabled mesh colliders, smoke, dying fires).
void Wire_Player_Damage(Game_Object& aircraft, const Player_Damage_Parts& parts) {
  (void)aircraft;
  (void)parts;
}

}  // namespace sortie::content
