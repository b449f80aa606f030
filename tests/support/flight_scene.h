#pragma once
// A small mission scene for the flight tests: the scene controller with the
// on-screen stick, the four buttons bound to the control listener, the camera
// rig, the radar, the lock marker, the boost gauge, the score manager and,
// when asked, one
// aircraft with its three camera points. Targets are added by the test.
#include <functional>
#include <string>

#include "platform/math/types.h"
#include "platform/scene/scene.h"

namespace sortie {
class Audio_Source;
class Camera;
class Image;
class NPC_ID_CS;
class Particle_System;
class Player_Camera_Control_CS;
class Player_Flying_Control_CS;
class Post_Processing_Volume;
class Radar_Control_CS;
class Locked_Marker_Control_CS;
class Score_Manager_CS;
class Slider;
class UI_Boost_Indicator_CS;
class Touch_Event_Listener_CS;
}  // namespace sortie

namespace sortie::test {

struct Flight_Scene_Options {
  bool withAircraft = true;
  Vec3 aircraftPosition{0, 100, 0};
  Vec3 aircraftEuler{0, 0, 0};
  bool withChasePoint = true;
  bool withLookPoint = true;
  bool withFPVPoint = true;
  // Settings of the aircraft's flight control, before it wakes.
  std::function<void(Player_Flying_Control_CS&)> configure;
  // More of the scene (targets, obstacles), built after the rest.
  std::function<void(Scene&)> extra;
};

// What the test reaches into; valid while the scene is loaded.
struct Flight_Scene {
  Player_Flying_Control_CS* flight = nullptr;
  Transform* aircraft = nullptr;
  Transform* chasePoint = nullptr;
  Transform* lookPoint = nullptr;
  Transform* fpvPoint = nullptr;
  Particle_System* afterburner = nullptr;
  Audio_Source* engine = nullptr;
  Player_Camera_Control_CS* rig = nullptr;
  Camera* camera = nullptr;
  Post_Processing_Volume* volume = nullptr;
  Image* viewImage = nullptr;
  Radar_Control_CS* radar = nullptr;
  Locked_Marker_Control_CS* marker = nullptr;
  Image* markerImage = nullptr;
  Score_Manager_CS* score = nullptr;
  Slider* boostSlider = nullptr;
  Touch_Event_Listener_CS* listener = nullptr;
};

// Builds the scene into `scene` (call inside Test_World::Load).
void Build_Flight_Scene(Scene& scene, const Flight_Scene_Options& options, Flight_Scene& out);

// An enemy unit at `position`: a sphere collider of `radius` and an identity
// of `type`, registered with the radar at its first frame.
NPC_ID_CS& Add_Target(Scene& scene, const std::string& name, Vec3 position, int type = 1, float radius = 2,
                      Transform* parent = nullptr);
// An obstacle on layer `layer`: a sphere collider with no identity.
Game_Object& Add_Obstacle(Scene& scene, Vec3 position, float radius = 3, int layer = 0);

}  // namespace sortie::test
