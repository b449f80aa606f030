#pragma once
// The collision layers of the game's objects and the masks that read them.
// The player's line of sight passes through the player's own aircraft, its
// bullets and the enemies' shells, so those sit on layers the mask leaves out.
#include <cstdint>

namespace sortie::layers {

inline constexpr int kDefault = 0;
inline constexpr int kWater = 4;          // bullet impacts here raise a splash
inline constexpr int kPlayer = 10;
inline constexpr int kPlayer_Bullet = 11;
inline constexpr int kEnemy_Shell = 12;
// Enemy aircraft, alive, and the pieces that fall from anything destroyed.
// The player's bullets strike both and wrecks still land on the sea and the
// ground, but the player's aircraft passes through them: a head-on pass or
// a wing coming down is something no player could see in time.
inline constexpr int kEnemy_Aircraft = 13;
inline constexpr int kWreck = 14;

constexpr int32_t Bit(int layer) { return int32_t(1) << layer; }

// Every layer but the player's, its bullets' and the enemy shells' (-7169).
inline constexpr int32_t kLine_Of_Sight_Mask = ~(Bit(kPlayer) | Bit(kPlayer_Bullet) | Bit(kEnemy_Shell));
static_assert(kLine_Of_Sight_Mask == -7169);

// Puts the physics layer matrix in the game's shape, from scratch: every pair
// touches except the player's bullets with the player's aircraft and with one
// another (they leave from inside the wings in close company), and the
// player's aircraft with enemy aircraft and with wrecks.
void Apply_Collision_Matrix();
// Applies it and has physics keep it, so every scene loads with it: called
// once at program start (and by the test world), never by a scene.
void Register_Collision_Matrix();

}  // namespace sortie::layers
