#include "content/player/player_aircraft.h"

#include "content/effects/effects.h"
#include "content/sounds/effect_source.h"
#include "game/core/layers.h"
#include "content/meshes/aircraft_meshes.h"
#include "content/meshes/models.h"
#include "content/player/guns.h"
#include "content/sounds/sound_effects.h"
#include "game/player/flying_control.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"

namespace sortie::content {
namespace {

Transform& Point(Game_Object& root, const char* name, Vec3 local) {
  Game_Object& point = root.scene().Create_Object(name, &root.transform);
  point.transform.Set_Local_Position(local);
  return point.transform;
}

// The chase camera trails its point by about speed x its smoothing time
// (20 m at cruise), so the point sits above the cockpit: the camera then
// settles some 16 m behind and above the tail and drops back while boosting.
// The look point lies ahead of the nose, so the aircraft sits below the
// centre of the screen.
void Add_Camera_Points(Game_Object& root, Player_Flying_Control_CS& flight, const Fighter_Points& points) {
  flight.cameraChaseTarget = Point(root, kCamera_Chase_Point, Vec3(0, 3.2f, 0));
  flight.cameraLookTarget = Point(root, kCamera_Look_Point, Vec3(0, 2.2f, 12));
  flight.cameraFPVTarget = Point(root, kCamera_FPV_Point, points.eye);
}

void Add_Afterburner(Game_Object& root, Player_Flying_Control_CS& flight, const Fighter_Points& points) {
  Game_Object& nozzle = root.scene().Instantiate(Build_Afterburner_Effect, root.transform.Position(),
                                                  root.transform.Rotation(), &root.transform, "Afterburner");
  nozzle.transform.Set_Local_Position(points.nozzle);
  flight.boostParticleSystem = nozzle.Get_Component_In_Children<Particle_System>(true);
}

void Add_Engine_Sound(Game_Object& root, Player_Flying_Control_CS& flight) {
  Audio_Source& engine = Add_Effect_Source(root);
  engine.clip = Engine_Loop_Sound();
  engine.loop = true;
  engine.volume = 0.5f;
  flight.engineAudioSource = engine;
}

// The airframe as one kinematic body: moved by the flight control, it still
// meets what it flies into. It sits on the player's layer, which the line of
// sight passes through and the player's bullets ignore.
void Add_Body(Game_Object& root) {
  root.layer = layers::kPlayer;
  auto& body = root.Add_Component<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  auto& fuselage = root.Add_Component<Capsule_Collider>();
  fuselage.direction = 2;
  fuselage.radius = 0.9f;
  fuselage.height = 11.5f;
  fuselage.center = Vec3(0, 0, 0.5f);
  auto& wings = root.Add_Component<Box_Collider>();
  wings.size = Vec3(10.5f, 0.4f, 2.6f);
  wings.center = Vec3(0, 0, -0.3f);
}

void Build_Aircraft(Game_Object& root, bool homing) {
  Build_Airframe(root, Player_Fighter_Meshes());
  Add_Guns(root, homing);
}

}  // namespace

Player_Flying_Control_CS& Build_Airframe(Game_Object& root, const Aircraft_Meshes& meshes) {
  Add_Fighter_Model(root, meshes);
  auto& flight = root.Add_Component<Player_Flying_Control_CS>();
  Add_Camera_Points(root, flight, meshes.points);
  Add_Afterburner(root, flight, meshes.points);
  Add_Engine_Sound(root, flight);
  Add_Body(root);
  return flight;
}

void Build_Player_Aircraft(Game_Object& root) { Build_Aircraft(root, false); }

void Build_Player_Aircraft_Homing(Game_Object& root) { Build_Aircraft(root, true); }

}  // namespace sortie::content
