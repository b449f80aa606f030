#pragma once
// The enemy's unit templates. Every scoring unit carries its identity
// (type, name, points) on the same object as its damage control; props carry
// no identity. Names and points are the same for every unit of a kind.
#include "platform/scene/scene.h"

namespace sortie::content {

// Air units, created by a spawner that flies a patrol path.
void Build_Enemy_Fighter(Game_Object& root);
void Build_Enemy_Bomber(Game_Object& root);
// Ground units, placed on an island (origin on the ground).
void Build_Gun_Emplacement(Game_Object& root);
void Build_Supply_Truck(Game_Object& root);
void Build_Command_Post(Game_Object& root);
// The patrol ship with two turrets; it sinks when the last turret goes.
void Build_Patrol_Ship(Game_Object& root);
// Props: scenery that blows apart and scores nothing.
void Build_Radio_Mast(Game_Object& root);
void Build_Fuel_Tank(Game_Object& root);

// Names of the parts that tests and scenes look up.
inline constexpr const char* kShip_Body = "Body";  // what the sinking clip moves

}  // namespace sortie::content
