#pragma once
// The collision layers the game's objects are put on. The player's line of
// sight passes through layers 10, 11 and 12, so the player's own aircraft,
// its bullets and the enemies' shells sit there and never hide a target.
namespace sortie::content {

inline constexpr int kPlayer_Layer = 10;
inline constexpr int kPlayer_Bullet_Layer = 11;
inline constexpr int kEnemy_Shell_Layer = 12;

}  // namespace sortie::content
