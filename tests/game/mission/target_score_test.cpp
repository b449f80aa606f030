// A countdown mission with a target: lasting out the clock below it completes
// the sortie without clearing it, so nothing is unlocked.
#include <gtest/gtest.h>

#include "game/mission/mission_finished.h"
#include "game/mission/score_manager.h"
#include "support/case_name.h"
#include "support/enemy_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Kills worth `points` in all, in two kinds, so the sum is what counts.
Score_Data Sortie_Worth(int points, int target) {
  Score_Data data;
  data.targetScore = target;
  // Splits the sum into hundreds and units: 2999 becomes 29 trucks at 100 and 99 masts at 1. A
  // result that counted one kind only would miss the total.
  data.Points_Dic["Truck"] = 100;
  data.Kills_Dic["Truck"] = points / 100;
  data.Points_Dic["Mast"] = 1;
  data.Kills_Dic["Mast"] = points % 100;
  return data;
}

struct Target_Case {
  const char* what;
  int target;
  int points;
  bool cleared;
};

class Target_Score : public ::testing::TestWithParam<Target_Case> {};

TEST_P(Target_Score, Decides_The_Clear_And_Nothing_Else) {
  const Target_Case& c = GetParam();
  Scene_Record before;
  before.Is_Locked = false;
  // The first argument says that the sortie was completed, and the last is the total held before
  // it, which the final check adds to.
  const Mission_Result r = Mission_Result::Compute(true, Sortie_Worth(c.points, c.target), before, 500);
  EXPECT_TRUE(r.isCompleted) << "the time ran out: the sortie is over all the same";
  EXPECT_EQ(r.isCleared, c.cleared);
  EXPECT_EQ(r.record.Is_Cleared, c.cleared) << "the flag the next mission's unlock reads";
  // `before` has no earlier clears, so a single clear brings the count to exactly 1.
  EXPECT_EQ(r.record.Cleared_Times, c.cleared ? 1 : 0);
  EXPECT_EQ(r.achievements[0].met, c.cleared);
  EXPECT_EQ(r.achievements[0].points, c.cleared ? 100 : 0);
  EXPECT_TRUE(r.achievements[1].met) << "no continue is earned either way";
  EXPECT_EQ(r.killPoints, c.points) << "the kills are paid either way";
  EXPECT_EQ(r.totalAfter, 500 + r.sortiePoints);
}

// The rows at 2999 and 3000 fix the comparison as "at least the target". With a target of 0, even
// a sortie without kills is cleared.
INSTANTIATE_TEST_SUITE_P(Countdown, Target_Score,
                         ::testing::Values(Target_Case{"no_target_and_no_kills", 0, 0, true},
                                           Target_Case{"nothing_done", 3000, 0, false},
                                           Target_Case{"one_point_short", 3000, 2999, false},
                                           Target_Case{"right_on_the_target", 3000, 3000, true},
                                           Target_Case{"past_the_target", 3000, 5200, true}),
                         Case_Named_By<&Target_Case::what>{});

TEST(Target_Score_Failed, A_Failed_Sortie_Is_Never_Cleared_Even_Past_The_Target) {
  // 5000 points are well past the target of 3000, so only the failed flag in the first argument
  // can deny the clear.
  const Mission_Result r = Mission_Result::Compute(false, Sortie_Worth(5000, 3000), Scene_Record{}, 0);
  EXPECT_FALSE(r.isCleared);
  EXPECT_FALSE(r.record.Is_Cleared);
}

// The score manager hands the mission's target on with the statistics, and
// only a countdown mission has one.
class Target_Hand_Off : public ::testing::TestWithParam<bool> {};

TEST_P(Target_Hand_Off, Only_A_Countdown_Carries_Its_Target) {
  const bool countdown = GetParam();
  Test_World world;
  Ref<Score_Manager_CS> score;
  world.Load([&](Scene& s) {
    score = Add_Referee(s, countdown).score;
    // Set in both runs, so the 0 expected without a countdown has to come from the manager leaving
    // the target out, not from a target that was never given.
    score->targetScore = 1200;
    score->limitTime = 1;
  });
  world.Step();
  EXPECT_EQ(score->Current_Score_Data().targetScore, countdown ? 1200 : 0);
}

INSTANTIATE_TEST_SUITE_P(Missions, Target_Hand_Off, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "countdown" : "no_countdown"); });

}  // namespace
}  // namespace sortie::test
