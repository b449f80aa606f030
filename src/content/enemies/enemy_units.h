#pragma once
// The enemy's unit templates. A unit that scores has its identity (kind,
// name, points) beside its damage control, on its root; props have none.
// Every unit of a kind shares its name and points.
#include "platform/object/ref.h"
#include "platform/scene/scene.h"

namespace sortie {
class Spline_Path;
}

namespace sortie::content {

// Air units. A fighter's pilot chases the player in free flight, so its
// spawner stands still; a bomber keeps to the path its spawner flies. A
// fighter fires ahead with its nose guns, a bomber astern with its tail gun.
void Build_Enemy_Fighter(Game_Object& root);
void Build_Enemy_Bomber(Game_Object& root);
// The saucer, the ace: it rides its own path at random
// speeds (the path follower sits on the flyer itself) and fires volleys of
// slow glowing orbs at the player it can see.
void Build_Saucer(Game_Object& root);
// The saucer set on `path` at `startPosition` along it.
Game_Object& Add_Saucer(Scene& scene, Ref<Spline_Path> path, float startPosition = 0);
// Ground units, placed on an island (origin on the ground).
void Build_Gun_Emplacement(Game_Object& root);
void Build_Supply_Truck(Game_Object& root);
void Build_Command_Post(Game_Object& root);
// The patrol ship with two turrets; it sinks when the last turret goes.
void Build_Patrol_Ship(Game_Object& root);
// Props: scenery that blows apart and scores nothing.
void Build_Radio_Mast(Game_Object& root);
void Build_Fuel_Tank(Game_Object& root);

// Sea props in two quality variants, marked for the sea-quality option:
// buoys and rocks, plain in the simple sea, detailed with foam in the other.
void Build_Buoy(Game_Object& root, bool isHighQuality);
void Build_Sea_Rock(Game_Object& root, bool isHighQuality);
using Sea_Prop_Builder = void (*)(Game_Object& root, bool isHighQuality);
// Both variants of one sea prop at `at` (on the waterline), turned to `heading`.
void Add_Sea_Prop(Scene& scene, Sea_Prop_Builder build, Vec3 at, float heading = 0, float scale = 1);

// Names of the parts that tests and scenes look up.
inline constexpr const char* kAir_Unit_Model = "Model";  // what a fighter banks; holds the airframe's parts
inline constexpr const char* kForward_Gun = "Forward_Gun";  // a fighter's nose guns
inline constexpr const char* kTail_Gun = "Tail_Gun";        // a bomber's rear gun
inline constexpr const char* kSaucer_Gun = "Saucer_Gun";    // the pod that fires the ace's orbs
inline constexpr const char* kShip_Body = "Body";  // what the sinking clip moves

}  // namespace sortie::content
