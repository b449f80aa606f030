#pragma once
// The player's bullets and the effects they leave where they strike.
// Bullets fly on the player-bullet layer; see Add_Guns for what they pass
// through.
#include "platform/scene/scene.h"

namespace sortie::content {

// A tracer: a small ball of a body, flown without gravity so it goes where
// the reticle shows, with a short glowing trail.
void Build_Player_Bullet(Game_Object& root);
// The same, steering toward the target the guns hand it; a cooler trail.
void Build_Player_Homing_Bullet(Game_Object& root);

// Sparks, a flash and a metallic clang on an enemy.
void Build_Bullet_Hit_Target_Effect(Game_Object& root);
// Sparks on anything else that is solid.
void Build_Bullet_Hit_Non_Target_Effect(Game_Object& root);
// A splash and its sound on the sea.
void Build_Bullet_Hit_Water_Effect(Game_Object& root);

}  // namespace sortie::content
