/*
 * Checks the game's collision matrix over all 32 by 32 layer pairs, after first spoiling a few
 * pairs to show that applying it also clears what was set before.
 */
#include "game/core/layers.h"

#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

TEST(Layers, The_Collision_Matrix_Is_Set_Afresh_Whatever_Came_Before) {
  Test_World world;
  Physics::Ignore_Layer_Collision(0, 1);  // left over from somewhere else
  Physics::Ignore_Layer_Collision(layers::kWater, layers::kWater);
  Physics::Ignore_Layer_Collision(31, 31);
  layers::Apply_Collision_Matrix();
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) {
      const bool bullets = a == layers::kPlayer_Bullet || b == layers::kPlayer_Bullet;
      const bool player = a == layers::kPlayer || b == layers::kPlayer;
      const bool passable = a == layers::kEnemy_Aircraft || b == layers::kEnemy_Aircraft || a == layers::kWreck ||
                            b == layers::kWreck;
      // True means the pair is ignored. Two player bullets pass through each other, while water
      // with water, ignored above, must collide again.
      const bool apart = (bullets && (player || a == b)) || (player && passable);
      ASSERT_EQ(Physics::Get_Ignore_Layer_Collision(a, b), apart) << a << " with " << b;
    }
}

}  // namespace
}  // namespace sortie::test
