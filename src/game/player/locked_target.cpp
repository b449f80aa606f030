// The lock choice of the novice-mode aim assist.
#include "game/core/layers.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/npc_id.h"
#include "game/hud/radar_control.h"
#include "game/player/flying_control.h"
#include "platform/math/numeric.h"
#include "platform/physics/physics.h"

namespace sortie {
namespace {

constexpr float kLock_Range = 300;
constexpr float kLock_Angle = 10;
const Vec3 kForward(0, 0, 1);

// The object a line of sight struck: a body's parts count as the body.
Game_Object& Struck_Object(const Raycast_Hit& hit) {
  return hit.rigidbodyObject ? *hit.rigidbodyObject : *hit.gameObject;
}

// Nothing in the way, or the first thing struck belongs to the unit itself.
bool In_Sight_Of_Unit(Vec3 from, const Transform& unit) {
  Raycast_Hit hit;
  if (!Physics::Linecast(from, unit.Position(), hit, layers::kLine_Of_Sight_Mask)) return true;
  const NPC_ID_CS* id = Struck_Object(hit).Get_Component_In_Parent<NPC_ID_CS>();
  return id && &id->transform() == &unit;
}

bool In_Sight_Of_Turret(Vec3 from, const NPC_Damage_Control_Ship_Turret_CS& turret) {
  Raycast_Hit hit;
  if (!Physics::Linecast(from, turret.transform().Position(), hit, layers::kLine_Of_Sight_Mask))
    return true;
  return Struck_Object(hit).Get_Component_In_Parent<NPC_Damage_Control_Ship_Turret_CS>() == &turret;
}

}  // namespace

Ref<Transform> Player_Flying_Control_CS::Get_Locked_Target() const {
  if (!Radar_Control_CS::Instance || !thisTransform) return nullptr;
  const Transform& self = *thisTransform;
  const Vec3 position = self.Position();

  Ref<Transform> best;
  float bestAngle = kLock_Angle;
  bool sea = false;
  Radar_Control_CS::Instance->Radar_Prop_Dic.For_Each([&](const Ref<Transform>& unit, const Radar_Prop& prop) {
    if (!unit) return;  // destroyed without leaving the radar
    const Vec3 local = self.Inverse_Transform_Point(unit->Position());
    if (local.z > kLock_Range || local.z < 0) return;
    const float angle = Angle_Between(local, kForward);
    if (angle > bestAngle) return;  // an equal angle wins: ties go to the later entry
    if (!In_Sight_Of_Unit(position, *unit)) return;
    best = unit;
    bestAngle = angle;
    sea = prop.Type == Unit_Type::Sea;
  });
  if (!sea) return best;

  // A ship is locked at the turret nearest the nose that is in clear sight.
  const Game_Object& ship = best->gameObject();
  float turretAngle = 180;
  for (NPC_Damage_Control_Ship_Turret_CS* turret : ship.Get_Components_In_Children<NPC_Damage_Control_Ship_Turret_CS>()) {
    const float angle = Angle_Between(self.Inverse_Transform_Point(turret->transform().Position()), kForward);
    if (angle > turretAngle || !In_Sight_Of_Turret(position, *turret)) continue;
    best = turret->transform();
    turretAngle = angle;
  }
  return best;
}

}  // namespace sortie
