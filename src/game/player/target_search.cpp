#include "game/player/target_search.h"

#include <algorithm>

#include "game/core/layers.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/npc_id.h"
#include "game/hud/radar_control.h"
#include "platform/math/numeric.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace sortie {
namespace {

constexpr Vec3 kForward{0, 0, 1};

// What a line cast struck: a body's parts count as the body.
Game_Object& Struck_Object(const Raycast_Hit& hit) {
  return hit.rigidbodyObject ? *hit.rigidbodyObject : *hit.gameObject;
}

// Clear unless something else stands between. The line normally ends inside
// the unit's own collider, which counts as clear.
bool In_Sight_Of_Unit(Vec3 from, const Transform& unit) {
  Raycast_Hit hit;
  if (!Physics::Linecast(from, unit.Position(), hit, layers::kLine_Of_Sight_Mask)) return true;
  const NPC_ID_CS* id = Struck_Object(hit).Get_Component_In_Parent<NPC_ID_CS>();
  return id && &id->gameObject() == &unit.gameObject();
}

// A turret's origin is its mount, down in the deck and so inside the hull's
// collider: a line to it strikes the hull from anything short of a dive.
// The line goes to the top of the turret's own collider instead, a hair
// inside it, which stands above the deck wherever the turret is seen from.
Vec3 Sight_Point(const NPC_Damage_Control_Ship_Turret_CS& turret) {
  const Collider* collider = turret.gameObject().Get_Component<Collider>();
  if (!collider || !collider->Is_Enabled()) return turret.transform().Position();
  const Aabb bounds = collider->Bounds();
  const Vec3 centre = bounds.Center();
  return Vec3(centre.x, bounds.max.y - 0.05f * (bounds.max.y - bounds.min.y), centre.z);
}

bool In_Sight_Of_Turret(Vec3 from, const NPC_Damage_Control_Ship_Turret_CS& turret) {
  Raycast_Hit hit;
  if (!Physics::Linecast(from, Sight_Point(turret), hit, layers::kLine_Of_Sight_Mask)) return true;
  return Struck_Object(hit).Get_Component_In_Parent<NPC_Damage_Control_Ship_Turret_CS>() == &turret;
}

// A ship sinks with its last turret, so aim at the turret nearest the nose,
// wherever it is; only the active ones count.
Ref<Transform> Best_Turret(const Transform& aircraft, const Transform& ship) {
  const Vec3 from = aircraft.Position();
  Ref<Transform> best;
  float bestAngle = 180;
  for (NPC_Damage_Control_Ship_Turret_CS* turret :
       ship.gameObject().Get_Components_In_Children<NPC_Damage_Control_Ship_Turret_CS>()) {
    const float angle = Angle_Between(aircraft.Inverse_Transform_Point(turret->transform().Position()), kForward);
    if (angle > bestAngle || !In_Sight_Of_Turret(from, *turret)) continue;
    best = turret->transform();
    bestAngle = angle;
  }
  return best;
}

}  // namespace

Ref<Transform> Search_Target(const Transform& aircraft, const Radar_Control_CS& radar, const Target_Cone& cone) {
  const Vec3 from = aircraft.Position();
  Ref<Transform> best;
  float bestAngle = std::min(180.0f, cone.halfAngle);
  bool isSea = false;
  radar.Radar_Prop_Dic.For_Each([&](const Ref<Transform>& unit, const Radar_Prop& prop) {
    if (!unit) return;  // destroyed without leaving the radar
    const Vec3 local = aircraft.Inverse_Transform_Point(unit->Position());
    if (local.z < 0 || local.z > cone.maxAhead) return;
    const float angle = Angle_Between(local, kForward);
    if (angle > bestAngle) return;
    if (!In_Sight_Of_Unit(from, *unit)) return;
    best = unit;
    bestAngle = angle;
    isSea = prop.Type == Unit_Type::Sea;
  });
  if (!isSea) return best;
  const Ref<Transform> turret = Best_Turret(aircraft, *best);
  return turret ? turret : best;
}

}  // namespace sortie
