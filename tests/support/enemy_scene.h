#pragma once
// Building blocks of scenes with enemy units: the referee and radar they
// report to, units of every kind with named explosions, a ship with turrets,
// an aircraft that breaks apart, spawners on paths, and a recorder of the
// destruction messages each unit receives.
#include <string>
#include <vector>

#include "game/core/messages.h"
#include "game/core/unit_type.h"
#include "game/hud/radar_control.h"
#include "game/mission/score_manager.h"
#include "platform/object/component.h"
#include "platform/scene/scene.h"

namespace sortie {
class Spline_Path;
class NPC_Spawner_CS;
}  // namespace sortie

namespace sortie::test {

// Names of the explosions the test units leave.
inline constexpr const char* kUnit_Explosion = "Unit_Explosion";
inline constexpr const char* kTurret_Fire = "Turret_Fire";

// Counts the destruction messages that reach its object.
class Message_Recorder_CS : public Behaviour, public Destroyed_Linkage_Receiver, public Ship_Destroyed_Receiver {
 public:
  int linkage = 0, shipDestroyed = 0;
  void Destroyed_Linkage() override { ++linkage; }
  void Ship_Destroyed() override { ++shipDestroyed; }
};

// An object template that only names its root.
Template Named(std::string name);

// The scene controller, score manager and radar.
struct Referee {
  Ref<Score_Manager_CS> score;
  Ref<Radar_Control_CS> radar;
};
Referee Add_Referee(Scene& scene, bool useTimeLimit = false);

// A unit of kind `Damage` (any damage control) with its identity (points 100,
// named `name`), a message recorder and the named explosion. Props get no
// identity.
template <class Damage>
Damage& Add_Unit(Scene& scene, const std::string& name, Unit_Type type, float hitPoint, Vec3 position = Vec3(0),
                 Transform* parent = nullptr);
void Identify(Game_Object& unit, Unit_Type type, const std::string& name);

// A straight open path along +z from `from`, 10 km long.
Spline_Path& Add_Path(Scene& scene, const std::string& name, Vec3 from);

// A ship on a path at `speed` with `turrets` turrets side by side, an
// animator whose "Dead" flag sinks it.
struct Ship_Settings {
  int turrets = 3;
  float hullHitPoint = 500;
  float turretHitPoint = 20;
  float speed = 5;
};
Game_Object& Add_Ship(Scene& scene, const Ship_Settings& settings);

// An aircraft: identity (air, "Fighter"), damage control, a fuselage as main
// part, wings and tail as sub-parts with switched-off mesh colliders, a
// smoke trail and an animator.
struct Aircraft_Settings {
  std::string name = "Fighter";
  float hitPoint = 100;
};
Template Aircraft(Aircraft_Settings settings = {});
// Several aircraft under one root, `spacing` metres apart along x.
Template Formation(int count, float spacing = 20);

// A spawner of `unit` on a path along +z at `speed`.
NPC_Spawner_CS& Add_Spawner(Scene& scene, Template unit, float speed = 50, bool withFollower = true);

int Count_Named(const Scene& scene, const std::string& name);

}  // namespace sortie::test
