#pragma once
// Object trees that show the meshes: each part is a child object of its own
// with a Mesh_Renderer, so game code can find a part by name and set it free.
#include "content/meshes/aircraft_meshes.h"
#include "content/meshes/ship_meshes.h"
#include "platform/object/game_object.h"

namespace sortie::content {

// Children "Fuselage" (with "Nozzle_Glow"), "Wing_R", "Wing_L", "Tail".
void Add_Fighter_Model(Game_Object& root, const Aircraft_Meshes& meshes);

// Children "Hull", "Turret_Front" and "Turret_Rear", each turret with a "Barrel".
void Add_Warship_Model(Game_Object& root);

// One island mesh, placed on the root.
void Add_Island_Model(Game_Object& root, int variant);

}  // namespace sortie::content
