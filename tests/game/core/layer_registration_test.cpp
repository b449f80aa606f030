// The game registers its layer matrix once; every scene then flies with it,
// whatever pairs the scene before changed for itself.
#include <gtest/gtest.h>

#include <array>

#include "game/core/layers.h"
#include "platform/physics/physics.h"
#include "platform/scene/scene_manager.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

using Matrix = std::array<std::array<bool, 32>, 32>;

Matrix Read_Matrix() {
  Matrix m{};
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) m[a][b] = Physics::Get_Ignore_Layer_Collision(a, b);
  return m;
}

TEST(Layer_Registration, EverySceneLoadsWithTheGamesMatrix) {
  Test_World world;
  layers::Apply_Collision_Matrix();
  const Matrix game = Read_Matrix();
  world.Add_Scene("Untidy", [](Scene&) {
    for (int a = 0; a < 32; ++a) Physics::Ignore_Layer_Collision(a, (a * 7) % 32, a % 2 == 0);
  });
  world.Add_Scene("Next", [](Scene&) {});
  Scene_Manager::Load_Scene_Now("Untidy");
  ASSERT_NE(Read_Matrix(), game) << "the scene did change pairs";
  Scene_Manager::Load_Scene("Next");
  world.Step();
  EXPECT_EQ(Read_Matrix(), game);
}

}  // namespace
}  // namespace sortie::test
