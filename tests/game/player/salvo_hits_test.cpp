// Hits are counted per salvo: the guns, their bullets and the score manager
// together.
#include <gtest/gtest.h>

#include "game/core/general_settings.h"
#include "game/mission/score_manager.h"
#include "support/gun_scene.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// The number of fire points is the number of bullets that leave together in one salvo.
struct Salvo_Hits_Case {
  int firePoints;
};

class Salvo_Hits_Test : public ::testing::TestWithParam<Salvo_Hits_Case> {
 protected:
  Test_World world;
};

// However many guns, a salvo counts one hit, so the hit rate never passes 100.
TEST_P(Salvo_Hits_Test, A_Salvo_Whose_Bullets_All_Strike_Counts_One_Hit) {
  world.Load([](Scene& scene) {
    Add_Mission_Objects(scene);
    Add_Aircraft(scene, GetParam().firePoints, Test_Bullet());
    Add_Enemy(scene, "Wall", Vec3(0, 0, 60), 1, 20);
  });
  General_Settings_CS::IsFireButtonPressing = true;
  world.Step(1);
  // The trigger is released after one frame, so the 30 steps that follow only give the bullets
  // time to reach the wall and cannot add a second salvo.
  General_Settings_CS::IsFireButtonPressing = false;
  world.Step(30);
  const Score_Data& data = Score_Manager_CS::Instance->Current_Score_Data();
  EXPECT_EQ(data.shotCount, 1);
  EXPECT_EQ(data.hitCount, 1);
  // Counting each bullet would give four hits for one shot with four fire points, a rate of 400.
  EXPECT_FLOAT_EQ(data.hitRate(), 100.0f);
}

INSTANTIATE_TEST_SUITE_P(Bullets, Salvo_Hits_Test,
                         ::testing::Values(Salvo_Hits_Case{1}, Salvo_Hits_Case{2}, Salvo_Hits_Case{3},
                                           Salvo_Hits_Case{4}),
                         [](const auto& info) { return std::to_string(info.param.firePoints) + "_fire_points"; });

TEST(Salvo_Hits, Each_Salvo_Counts_On_Its_Own) {
  Test_World world;
  world.Load([](Scene& scene) {
    Add_Mission_Objects(scene);
    Add_Aircraft(scene, 2, Test_Bullet());
    Add_Enemy(scene, "Wall", Vec3(0, 0, 60), 1, 20);
  });
  // The trigger stays held for the whole run. Five shots and five hits from ten bullets show that
  // a strike is credited to its own salvo, even while bullets of another are still in the air.
  General_Settings_CS::IsFireButtonPressing = true;
  world.Advance_Seconds(5);  // five salvos, overlapping lifetimes
  const Score_Data& data = Score_Manager_CS::Instance->Current_Score_Data();
  EXPECT_EQ(data.shotCount, 5);
  EXPECT_EQ(data.hitCount, 5);
}

}  // namespace
}  // namespace sortie::test
