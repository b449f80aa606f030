// The layer matrix belongs to physics: kept once, put back at every scene
// load, so the pairs one scene changes do not follow it into the next.
#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

TEST(Layer_Matrix, TheKeptMatrixComesBackAtEverySceneLoad) {
  Test_World world;
  world.Add_Scene("Changes_Pairs", [](Scene&) {
    Physics::Ignore_Layer_Collision(0, 1);         // a pair set apart
    Physics::Ignore_Layer_Collision(8, 9, false);  // a kept-apart pair joined
  });
  world.Add_Scene("Plain", [](Scene&) {});
  Physics::Ignore_Layer_Collision(8, 9);
  Physics::Keep_Layer_Collision_Matrix();

  Scene_Manager::Load_Scene_Now("Changes_Pairs");
  EXPECT_TRUE(Physics::Get_Ignore_Layer_Collision(1, 0)) << "a scene may change pairs for itself";
  EXPECT_FALSE(Physics::Get_Ignore_Layer_Collision(8, 9));
  Scene_Manager::Load_Scene("Plain");
  world.Step();
  EXPECT_FALSE(Physics::Get_Ignore_Layer_Collision(0, 1)) << "the change ended with its scene";
  EXPECT_TRUE(Physics::Get_Ignore_Layer_Collision(9, 8));
}

TEST(Layer_Matrix, AnEngineResetForgetsTheKeptMatrix) {
  Test_World world;
  Physics::Ignore_Layer_Collision(3, 3);
  Physics::Ignore_Layer_Collision(30, 2);
  Physics::Keep_Layer_Collision_Matrix();
  Engine::Reset();
  world.Load([](Scene&) {});
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) ASSERT_FALSE(Physics::Get_Ignore_Layer_Collision(a, b)) << a << " with " << b;
}

}  // namespace
}  // namespace sortie::test
