#pragma once
// The guns of the player's aircraft: a gun in each wing root firing along
// the nose, with muzzle flashes, the gun sound and the bullet template of
// the kind chosen. Every setting of the fire control keeps its default.
namespace sortie {
class Game_Object;
class Player_Fire_Control_CS;
}  // namespace sortie

namespace sortie::content {

inline constexpr const char* kFire_Point_Left = "Fire_Point_L";
inline constexpr const char* kFire_Point_Right = "Fire_Point_R";

Player_Fire_Control_CS& Add_Guns(Game_Object& aircraft, bool homing);

}  // namespace sortie::content
