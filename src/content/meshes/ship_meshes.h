#pragma once
// The warship: a hull with its superstructure, and a turret and a gun barrel
// as separate meshes (the turret turns, the barrel elevates, both can be
// shot away). The bow points along +z; y = 0 is the waterline.
#include "platform/render/mesh.h"

namespace sortie::content {

struct Ship_Meshes {
  Mesh_Handle hull;
  Mesh_Handle turret;  // origin at the centre of its ring on the deck
  Mesh_Handle barrel;  // origin at the trunnion, pointing along +z
};

const Ship_Meshes& Warship_Meshes();

// Where the hull carries its turrets (turret origins), and where a turret
// carries its barrel.
inline constexpr float kShip_Deck_Height = 3.0f;
inline const Vec3 kShip_Front_Turret{0, 3.0f, 19.0f};
inline const Vec3 kShip_Rear_Turret{0, 3.0f, -23.0f};
inline const Vec3 kTurret_Barrel_Pivot{0, 1.05f, 1.3f};

}  // namespace sortie::content
