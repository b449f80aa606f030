/*
 * Turns the live state of a sortie into trace values. The functions look up scene objects or
 * manager instances when called and return null when there is nothing to report. The enemy list
 * also keeps state between calls: Enemy_Fields first adds newly found units and turrets to the
 * static lists behind Known, then builds an entry from each handle that still has its object. A
 * unit must therefore be found by one call while its components exist if later calls are to list
 * it as a wreck.
 */
#include "app/runner/game_trace_sortie.h"

#include <vector>

#include "game/enemy/cannon_vertical.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/damage_control_ship_turret.h"
#include "game/enemy/fighter_control.h"
#include "game/enemy/fire_control.h"
#include "game/enemy/haunebu_controller.h"
#include "game/enemy/npc_id.h"
#include "game/enemy/sea_prop.h"
#include "game/enemy/turret_horizontal.h"
#include "game/hud/locked_marker_control.h"
#include "game/hud/reticle_control.h"
#include "game/hud/radar_control.h"
#include "game/mission/continue_manager.h"
#include "game/mission/score_manager.h"
#include "platform/object/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"

namespace sortie::runner {
namespace {

using Json = nlohmann::ordered_json;

Json Vector(Vec2 v) { return Json::array({v.x, v.y}); }
Json Vector(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// A unit's damage control leaves at its destruction, so the trace keeps
// every unit and turret it has seen (handles of a scene left behind read
// empty and drop out) to go on listing them as wrecks.
std::vector<Ref<Game_Object>>& Known(bool turrets) {
  // These lists last as long as the process and are returned by reference, so Learn changes them
  // in place and the next frame finds them as they were left.
  static std::vector<Ref<Game_Object>> units, turretObjects;
  return turrets ? turretObjects : units;
}

void Learn(std::vector<Ref<Game_Object>>& known, Game_Object& object) {
  // Empty handles go first, so the lists do not grow with the objects of scenes left behind.
  std::erase_if(known, [](const Ref<Game_Object>& o) { return !o; });
  // Compared by address, not by name, so two units of the same name both stay listed. A known
  // object keeps its place, which preserves the order of first sight.
  for (const Ref<Game_Object>& o : known)
    if (o.Get() == &object) return;
  known.emplace_back(object);
}

Json Target_Name(const Ref<Transform>& target) { return target ? Json(target->gameObject().name) : Json(nullptr); }

// What flies or aims the unit: its pilot or the saucer's controller,
// and its gun. A ship's guns are its turrets', listed with each turret.
void Write_Pilot_And_Guns(Json& entry, const Game_Object& object, bool isShip) {
  // Each part found adds its own keys; for a part that is missing the key is left out, not set to
  // null.
  if (const auto* pilot = object.Get_Component_In_Children<NPC_Fighter_Control_CS>(true)) {
    entry["speed"] = pilot->Current_Speed();
    entry["roll"] = pilot->Model_Roll();
  }
  if (const auto* flyer = object.Get_Component_In_Children<Haunebu_Controller_CS>(true)) {
    entry["flyer"] = {{"pathSpeed", flyer->Path_Speed()}, {"isWaiting", flyer->Is_Waiting()}};
  }
  // The search goes through the children, so on a ship it could find one turret's gun and report
  // it as the ship's own.
  if (isShip) return;
  if (const auto* turret = object.Get_Component_In_Children<NPC_Turret_Horizontal_CS>(true))
    entry["turret"] = {{"localYaw", turret->Local_Yaw()}, {"isReady", turret->Is_Ready}};
  if (const auto* cannon = object.Get_Component_In_Children<NPC_Cannon_Vertical_CS>(true))
    entry["cannon"] = {{"localPitch", cannon->Local_Pitch()}, {"isReady", cannon->Is_Ready}};
  if (const auto* fire = object.Get_Component_In_Children<NPC_Fire_Control_CS>(true))
    entry["fire"] = {{"target", Target_Name(fire->Target_Transform)},
                     {"isLoaded", fire->Is_Loaded()},
                     {"emission", fire->Is_Firing()}};
}

Json Enemy_Entry(const Game_Object& object, const NPC_ID_CS* id) {
  Json entry;
  entry["name"] = object.name;
  entry["kind"] = id ? "unit" : "turret";
  entry["type"] = id ? Json(static_cast<int>(id->idProp.Type)) : Json(nullptr);
  entry["position"] = Vector(object.transform.Position());
  // Looked for on the object itself, not in its children, so a turret's damage control does not
  // stand in for the ship's.
  const auto* damage = object.Get_Component<NPC_Damage_Control_Base_CS>();
  // A missing damage control counts as dead, which is how a wreck is recognised; its hitPoint is
  // then null. Testing for it first also keeps Is_Dead() from being called through a null pointer.
  const bool dead = !damage || damage->Is_Dead() || (id && id->Is_Destroyed());
  entry["hitPoint"] = damage ? Json(damage->hitPoint) : Json(nullptr);
  entry["isDead"] = dead;
  // For a turret id is null, so isShip is false and its gun is written.
  Write_Pilot_And_Guns(entry, object, id && id->idProp.Type == Unit_Type::Sea);
  return entry;
}

}  // namespace

Json Enemy_Fields() {
  Scene& scene = Scene_Manager::Active();
  // Learning comes before listing, so a unit that appears in this frame is in this frame's trace.
  for (NPC_ID_CS* id : scene.Find_Objects_Of_Type<NPC_ID_CS>(true)) Learn(Known(false), id->gameObject());
  for (auto* turret : scene.Find_Objects_Of_Type<NPC_Damage_Control_Ship_Turret_CS>(true))
    Learn(Known(true), turret->gameObject());
  Json out = Json::array();
  // Units come first, then turrets, each group in its own order of first sight. Turrets are passed
  // without an id, which makes Enemy_Entry label them "turret" with a null type.
  for (bool turrets : {false, true})
    for (const Ref<Game_Object>& o : Known(turrets))
      if (o) out.push_back(Enemy_Entry(*o, turrets ? nullptr : o->Get_Component<NPC_ID_CS>()));
  if (out.empty()) return nullptr;
  return out;
}

Json Radar_Fields() {
  const Radar_Control_CS* radar = Radar_Control_CS::Instance.Get();
  if (!radar) return nullptr;
  Json entries = Json::array();
  // The references inside an entry are tested one by one, so an entry whose enemy or images are
  // gone is still listed, with nulls in those places.
  radar->Radar_Prop_Dic.For_Each([&](const Ref<Transform>& enemy, const Radar_Prop& prop) {
    Json entry;
    entry["name"] = enemy ? Json(enemy->gameObject().name) : Json(nullptr);
    entry["type"] = static_cast<int>(prop.Type);
    const Rect_Transform* symbol = prop.symbolRectTransform ? prop.symbolRectTransform->Rect() : nullptr;
    entry["symbolPosition"] = symbol ? Vector(symbol->anchoredPosition) : Json(nullptr);
    const Image* marker = prop.markerImage.Get();
    // A missing marker reads as not enabled, while its alpha in the next line reads as null.
    entry["markerEnabled"] = marker && marker->Is_Enabled();
    entry["markerAlpha"] = marker ? Json(marker->color.w) : Json(nullptr);
    entry["markerScale"] = prop.markerTransform ? Json(prop.markerTransform->Local_Scale().x) : Json(nullptr);
    entries.push_back(entry);
  });
  Json out;
  // A radar with nothing on it gives an empty array; null is kept for a scene without a radar.
  out["entries"] = entries;
  return out;
}

Json Reticle_Field() {
  const auto reticles = Scene_Manager::Active().Find_Objects_Of_Type<Reticle_Control_CS>(true);
  if (reticles.empty()) return nullptr;
  // If the scene has several reticles, the first one found is the one traced.
  const Reticle_Control_CS& reticle = *reticles.front();
  return {{"enabled", reticle.Is_Shown()}, {"currentDist", reticle.Current_Dist()}, {"localRoll", reticle.Local_Roll()}};
}

Json Lock_Marker_Field() {
  const Locked_Marker_Control_CS* marker = Locked_Marker_Control_CS::Instance.Get();
  if (!marker) return nullptr;
  const Image* image = marker->lockedMarkerImage.Get();
  // A marker without an image reads as not enabled; the target is reported independently of that.
  return {{"enabled", image && image->Is_Enabled()}, {"target", Target_Name(marker->Locked_Target())}};
}

Json Sea_Prop_Fields() {
  Json out = Json::array();
  for (const Sea_Prop_CS* prop : Scene_Manager::Active().Find_Objects_Of_Type<Sea_Prop_CS>(true))
    out.push_back({{"name", prop->gameObject().name},
                   {"isHighQuality", prop->isHighQuality},
                   {"active", prop->gameObject().Active_In_Hierarchy()}});
  // An empty array becomes null, as in Enemy_Fields.
  if (out.empty()) return nullptr;
  return out;
}

Json Loss_Cause_Field() {
  const Score_Manager_CS* score = Score_Manager_CS::Instance.Get();
  // No manager and no loss yet both give null, so a reader cannot tell them apart by this field.
  if (!score || score->Last_Loss_Cause() == Loss_Cause::None) return nullptr;
  return Loss_Cause_Name(score->Last_Loss_Cause());
}

Json Continue_Window_Field() {
  const Continue_Manager_CS* window = Continue_Manager_CS::Instance.Get();
  if (!window) return nullptr;
  return window->State_Name();
}

}  // namespace sortie::runner
