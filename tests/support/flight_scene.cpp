/*
 * Assembles the flight test scene in a fixed order: HUD, controller object, camera rig, then the
 * optional aircraft and the caller's extras. The builders store pointers to what they create in
 * the caller's Flight_Scene, and the rig reads the view image back from it, so the HUD has to come
 * first. The stick made in the HUD travels separately, through an out parameter, to the game
 * controller. Targets and obstacles come from independent helpers that touch nothing but the scene
 * they are given.
 */
#include "support/flight_scene.h"

#include "game/core/game_controller.h"
#include "game/enemy/npc_id.h"
#include "game/hud/boost_indicator.h"
#include "game/hud/locked_marker_control.h"
#include "game/hud/radar_control.h"
#include "game/input/touch_event_listener.h"
#include "game/mission/score_manager.h"
#include "game/player/camera_control.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/audio/audio_source.h"
#include "platform/math/rotation.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/post_processing.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sortie::test {
namespace {

// The object and its trigger share one name, such as "fire". The trigger comes back without
// handlers; Bind adds them.
Pointer_Trigger& Add_Control(Scene& scene, Transform& hud, const std::string& name) {
  Game_Object& control = scene.Create_Object(name, &hud);
  control.transform.Make_Rect();
  auto& trigger = control.Add_Component<Pointer_Trigger>();
  trigger.controlName = name;
  return trigger;
}

// The same bindings the mission HUD makes.
template <void (Touch_Event_Listener_CS::*Down)(), void (Touch_Event_Listener_CS::*Up)()>
void Bind(Pointer_Trigger& trigger, Touch_Event_Listener_CS& listener) {
  // The handlers outlive this call, so they hold a Ref by value instead of the reference
  // parameter, and test it before calling through it. The member functions are template arguments
  // and need no capture.
  Ref<Touch_Event_Listener_CS> l(listener);
  trigger.onPointerDown = [l] { if (l) (l.Get()->*Down)(); };
  trigger.onPointerUp = [l] { if (l) (l.Get()->*Up)(); };
}

// The stick goes back through its own reference because Flight_Scene has no field for it, while
// Build_Flight_Scene needs it for the controller.
void Build_Hud(Scene& scene, Flight_Scene& out, On_Screen_Joystick*& stick) {
  Game_Object& hud = scene.Create_Object("HUD");
  hud.Add_Component<Canvas>();
  hud.transform.Make_Rect();
  auto& listener = hud.Add_Component<Touch_Event_Listener_CS>();
  out.listener = &listener;

  // Unlike the buttons, the stick's object also carries an On_Screen_Joystick, so its trigger is
  // kept in a variable to reach that object.
  Pointer_Trigger& stickTrigger = Add_Control(scene, hud.transform, "stick");
  stick = &stickTrigger.gameObject().Add_Component<On_Screen_Joystick>();
  Bind<&Touch_Event_Listener_CS::joystickDown, &Touch_Event_Listener_CS::joystickUp>(stickTrigger, listener);
  Bind<&Touch_Event_Listener_CS::FireButtonDown, &Touch_Event_Listener_CS::FireButtonUp>(
      Add_Control(scene, hud.transform, "fire"), listener);
  Bind<&Touch_Event_Listener_CS::BoostButtonDown, &Touch_Event_Listener_CS::BoostButtonUp>(
      Add_Control(scene, hud.transform, "boost"), listener);
  Bind<&Touch_Event_Listener_CS::ZoomButtonDown, &Touch_Event_Listener_CS::ZoomButtonUp>(
      Add_Control(scene, hud.transform, "zoom"), listener);
  Bind<&Touch_Event_Listener_CS::ViewButtonDown, &Touch_Event_Listener_CS::ViewButtonUp>(
      Add_Control(scene, hud.transform, "view"), listener);

  Game_Object& viewImage = scene.Create_Object("View_Indicator", &hud.transform);
  out.viewImage = &viewImage.Add_Component<Image>();
  Game_Object& marker = scene.Create_Object("Locked_Marker", &hud.transform);
  out.markerImage = &marker.Add_Component<Image>();
  // The control sits on the HUD object and the image on a child, so the two are linked by hand.
  out.marker = &hud.Add_Component<Locked_Marker_Control_CS>();
  out.marker->lockedMarkerImage = *out.markerImage;

  Game_Object& gauge = scene.Create_Object("Boost_Gauge", &hud.transform);
  out.boostSlider = &gauge.Add_Component<Slider>();
  auto& boost = gauge.Add_Component<UI_Boost_Indicator_CS>();
  boost.boostSlider = *out.boostSlider;
  boost.labelText = scene.Create_Object("Boost_Label", &gauge.transform).Add_Component<Text>();

  Game_Object& radar = scene.Create_Object("Radar", &hud.transform);
  radar.transform.Make_Rect();
  out.radar = &radar.Add_Component<Radar_Control_CS>();
  // One symbol template and one marker template serve all four kinds. A mark's components
  // therefore don't tell which kind it was made for.
  const Template symbolMark = [](Game_Object& root) { root.transform.Make_Rect(); };
  const Template screenMark = [](Game_Object& root) { root.Add_Component<Image>(); };
  // The list holds addresses so that the assignment reaches the radar's own fields; a list of
  // values would change copies.
  for (Template* t : {&out.radar->airSymbolPrefab, &out.radar->groundSymbolPrefab, &out.radar->seaSymbolPrefab,
                      &out.radar->aceSymbolPrefab})
    *t = symbolMark;
  for (Template* t : {&out.radar->airMarkerPrefab, &out.radar->groundMarkerPrefab, &out.radar->seaMarkerPrefab,
                      &out.radar->aceMarkerPrefab})
    *t = screenMark;
}

// Needs Build_Hud to have run, because it dereferences out.viewImage.
void Build_Rig(Scene& scene, Flight_Scene& out) {
  Game_Object& rig = scene.Create_Object("Camera_Rig");
  rig.Add_Component<Audio_Source>().playOnAwake = false;
  out.volume = &rig.Add_Component<Post_Processing_Volume>();
  out.rig = &rig.Add_Component<Player_Camera_Control_CS>();
  out.rig->viewEnableImage = *out.viewImage;
  Game_Object& camera = scene.Create_Object("Main_Camera", &rig.transform);
  camera.tag = "MainCamera";
  out.camera = &camera.Add_Component<Camera>();
  out.camera->fieldOfView = 60;
}

// `local` is relative to the aircraft, so the point follows its position and rotation. With the
// aircraft unrotated at (0, 100, 0), the chase point {0, 3, -12} lies at (0, 103, -12) in the
// world.
Transform* Add_Point(Scene& scene, Transform& aircraft, const char* name, Vec3 local) {
  Game_Object& point = scene.Create_Object(name, &aircraft);
  point.transform.Set_Local_Position(local);
  return &point.transform;
}

void Build_Aircraft(Scene& scene, const Flight_Scene_Options& options, Flight_Scene& out) {
  Game_Object& aircraft = scene.Create_Object("Aircraft");
  aircraft.transform.Set_Position_And_Rotation(options.aircraftPosition, Euler(options.aircraftEuler));
  out.aircraft = &aircraft.transform;
  // This is a static of the spawner class. The builders here create no spawner, so it is set by
  // hand.
  Player_Spawner_CS::Player_Transform = aircraft.transform;

  auto& flight = aircraft.Add_Component<Player_Flying_Control_CS>();
  out.flight = &flight;
  // The inner assignment records the new point in `out` and yields the pointer, which is then
  // dereferenced for the control's field. With the option off, `out` keeps null and the control's
  // target is left as it was.
  if (options.withChasePoint) flight.cameraChaseTarget = *(out.chasePoint = Add_Point(scene, aircraft.transform, "Chase_Point", {0, 3, -12}));
  if (options.withLookPoint) flight.cameraLookTarget = *(out.lookPoint = Add_Point(scene, aircraft.transform, "Look_Point", {0, 1, 6}));
  if (options.withFPVPoint) flight.cameraFPVTarget = *(out.fpvPoint = Add_Point(scene, aircraft.transform, "FPV_Point", {0, 0.8f, 1}));

  Game_Object& nozzle = scene.Create_Object("Afterburner", &aircraft.transform);
  out.afterburner = &nozzle.Add_Component<Particle_System>();
  // Emission starts off, so a test that later finds it on knows that something switched it on
  // during the run.
  out.afterburner->emission.enabled = false;
  flight.boostParticleSystem = *out.afterburner;
  out.engine = &aircraft.Add_Component<Audio_Source>();
  out.engine->loop = true;
  flight.engineAudioSource = *out.engine;
  // Runs after the fields above are set, so it can override any of them, camera targets included.
  // The check is needed because calling an empty std::function throws.
  if (options.configure) options.configure(flight);
}

}  // namespace

// Resetting `out` first drops pointers left from an earlier scene. Without an aircraft, the
// flight, aircraft, camera point, afterburner and engine pointers stay null.
void Build_Flight_Scene(Scene& scene, const Flight_Scene_Options& options, Flight_Scene& out) {
  out = Flight_Scene{};
  On_Screen_Joystick* stick = nullptr;
  Build_Hud(scene, out, stick);
  Game_Object& controller = scene.Create_Object("Game_Controller");
  controller.Add_Component<Game_Controller_CS>().Joystick = Ref<On_Screen_Joystick>(stick);
  out.score = &controller.Add_Component<Score_Manager_CS>();
  Build_Rig(scene, out);
  if (options.withAircraft) Build_Aircraft(scene, options, out);
  // `out` is complete by now, so a hook that captured it by reference can use its pointers.
  if (options.extra) options.extra(scene);
}

// The position is set in world space even when a parent is given. The target gets no damage
// control; Add_Enemy in the gun scene adds one.
NPC_ID_CS& Add_Target(Scene& scene, const std::string& name, Vec3 position, int type, float radius, Transform* parent) {
  Game_Object& target = scene.Create_Object(name, parent);
  target.transform.Set_Position(position);
  target.Add_Component<Sphere_Collider>().radius = radius;
  auto& id = target.Add_Component<NPC_ID_CS>();
  id.idProp.Type = static_cast<Unit_Type>(type);  // tests also try codes outside the kinds
  id.idProp.Name = name;
  return id;
}

// All obstacles share the name "Obstacle", so a test tells them apart by the returned reference.
Game_Object& Add_Obstacle(Scene& scene, Vec3 position, float radius, int layer) {
  Game_Object& obstacle = scene.Create_Object("Obstacle");
  obstacle.layer = layer;
  obstacle.transform.Set_Position(position);
  obstacle.Add_Component<Sphere_Collider>().radius = radius;
  return obstacle;
}

}  // namespace sortie::test
