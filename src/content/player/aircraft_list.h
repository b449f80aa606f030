#pragma once
// The aircraft a player can choose, in the order of the aircraft selector.
// Each entry's template is its own airframe (shape, colours, guns) with its
// own flight and gun tuning. A mission opened without the menu flies the
// entry at index 3.
#include <memory>

#include "content/meshes/aircraft_meshes.h"
#include "game/core/player_data.h"

namespace sortie::content {

const std::shared_ptr<const Player_Data_Base>& Aircraft_List();

// The airframe of entry `index` (0 .. count - 1), for showing it without flying it.
const Aircraft_Meshes& Listed_Aircraft_Meshes(size_t index);

// Names of the extra fire points some aircraft carry beside the wing-root guns.
inline constexpr const char* kFire_Point_Nose = "Fire_Point_Nose";
inline constexpr const char* kFire_Point_Outer_Left = "Fire_Point_Outer_L";
inline constexpr const char* kFire_Point_Outer_Right = "Fire_Point_Outer_R";

}  // namespace sortie::content
