/*
 * Sets which physics layers collide, first allowing all pairs and then switching off four.
 */
#include "game/core/layers.h"

#include "platform/physics/physics.h"

namespace sortie::layers {

void Apply_Collision_Matrix() {
  // Starting b at a visits each unordered pair once, a layer with itself included: 528 calls.
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) Physics::Ignore_Layer_Collision(a, b, false);
  Physics::Ignore_Layer_Collision(kPlayer_Bullet, kPlayer);
  Physics::Ignore_Layer_Collision(kPlayer_Bullet, kPlayer_Bullet);
  Physics::Ignore_Layer_Collision(kPlayer, kEnemy_Aircraft);
  Physics::Ignore_Layer_Collision(kPlayer, kWreck);
}

void Register_Collision_Matrix() {
  Apply_Collision_Matrix();
  Physics::Keep_Layer_Collision_Matrix();
}

}  // namespace sortie::layers
