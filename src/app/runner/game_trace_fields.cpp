/*
 * Turns the live state of the aircraft and camera into JSON and registers the game's trace fields
 * by name. Functions are registered rather than values, so the state is read when a field is
 * called for, not at registration. The player field is put together from the flight, gun and
 * damage components of one aircraft, each adding its keys to the same object.
 */
#include "app/runner/game_trace_fields.h"

#include "app/runner/game_trace_guns.h"
#include "app/runner/game_trace_mission.h"
#include "app/runner/game_trace_presentation.h"
#include "app/runner/game_trace_options.h"
#include "app/runner/game_trace_sortie.h"
#include "app/runner/game_trace_menu.h"
#include "app/runner/trace_fields.h"
#include "game/player/camera_control.h"
#include "game/player/damage_control.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/object/game_object.h"
#include "platform/render/camera.h"

namespace sortie::runner {
namespace {

using Json = nlohmann::ordered_json;

Json Vector(Vec2 v) { return Json::array({v.x, v.y}); }
Json Vector(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

// The aircraft flown now, or null between a loss and the next spawn (the
// wreck of a lost one carries "Finish").
Transform* Player() {
  // The null test has to come first, since the tag is read through the pointer.
  Transform* aircraft = Player_Spawner_CS::Player_Transform.Get();
  return aircraft && !aircraft->gameObject().Compare_Tag("Finish") ? aircraft : nullptr;
}

void Write_Damage(Json& player, const Player_Damage_Control_CS& damage) {
  player["hitPoint"] = damage.hitPoint;
  player["isDamaged"] = damage.Is_Damaged();
  player["isDying"] = damage.Is_Dying();
}

void Write_Flight(Json& player, const Player_Flying_Control_CS& flight) {
  player["currentSpeed"] = flight.Current_Speed();
  player["boostFuelRate"] = flight.Boost_Fuel_Rate();
  player["isBoosting"] = flight.Is_Boosting();
  player["inputAxis"] = Vector(flight.Input_Axis());
  player["currentYawRate"] = flight.Current_Yaw_Rate();
  player["isNoviceMode"] = flight.Is_Novice_Mode();
  player["lockRotationSpeed"] = flight.Lock_Rotation_Speed();
  const Ref<Transform>& locked = flight.Locked_Target();
  // Both branches are wrapped in Json because the conditional needs one common type; with no lock
  // the key is still written, as null.
  player["lockedTarget"] = locked ? Json(locked->gameObject().name) : Json(nullptr);
}

Json Player_Fields() {
  Transform* aircraft = Player();
  // With no aircraft in flight the whole field is a JSON null, not an object with empty values.
  if (!aircraft) return nullptr;
  Json player;
  player["name"] = aircraft->gameObject().name;
  player["tag"] = aircraft->gameObject().tag;
  player["position"] = Vector(aircraft->Position());
  player["eulerAngles"] = Vector(aircraft->Euler_Angles());
  // A component the aircraft lacks leaves its keys out altogether, so a reader of the trace must
  // allow for missing keys as well as null ones. The keys keep the order in which they are written
  // here, because the JSON type is the ordered one.
  if (auto* flight = aircraft->gameObject().Get_Component<Player_Flying_Control_CS>()) Write_Flight(player, *flight);
  Write_Gun_Fields(player, aircraft->gameObject());
  if (auto* damage = aircraft->gameObject().Get_Component<Player_Damage_Control_CS>()) Write_Damage(player, *damage);
  player["lossCause"] = Loss_Cause_Field();
  return player;
}

Json Camera_Fields() {
  const Player_Camera_Control_CS* rig = Player_Camera_Control_CS::Instance.Get();
  if (!rig) return nullptr;
  Json camera;
  camera["position"] = Vector(rig->transform().Position());
  // A rig without a main camera still reports its position and view mode, just without this key.
  if (const Camera* c = rig->Main_Camera()) camera["fieldOfView"] = c->fieldOfView;
  camera["viewMode"] = rig->Is_FPV() ? "cockpit" : "chase";
  camera["isLiving"] = rig->Is_Living();
  return camera;
}

}  // namespace

// The names given here are the keys by which a trace's reader finds the fields, so renaming one
// breaks whatever looks for the old name.
void Register_Game_Trace_Fields() {
  Trace_Fields::Add("player", Player_Fields);
  Trace_Fields::Add("camera", Camera_Fields);
  Trace_Fields::Add("score", Score_Fields);
  Trace_Fields::Add("enemies", Enemy_Fields);
  Trace_Fields::Add("radar", Radar_Fields);
  Trace_Fields::Add("continueWindow", Continue_Window_Field);
  Trace_Fields::Add("reticle", Reticle_Field);
  Trace_Fields::Add("lockMarker", Lock_Marker_Field);
  Trace_Fields::Add("seaProps", Sea_Prop_Fields);
  Trace_Fields::Add("fade", Fade_Field);
  Trace_Fields::Add("audio", Audio_Fields);
  Trace_Fields::Add("menu", Menu_Fields);
  Register_Result_Trace_Fields();
  Trace_Fields::Add("options", Options_Field);
  Trace_Fields::Add("mission", Mission_Field);
}

}  // namespace sortie::runner
