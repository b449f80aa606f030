// The lines under the radar: the objective of the mission, and the enemies
// left (those the spawners still owe included) or the points against a
// countdown's target, in both languages.
#include "game/hud/mission_status.h"

#include <string>

#include <gtest/gtest.h>

#include "game/enemy/damage_control_air.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/npc_spawner.h"
#include "platform/object/game_object.h"
#include "platform/system/device.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/enemy_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// One row of the table below. The first five fields go into the two text functions or name the
// case, and the two strings are the exact lines wanted back.
struct Line_Case {
  const char* what;
  bool countdown;
  int target;
  long long points;
  int enemies;
  const char* objective;
  const char* progress;
  // Stands last with a default, so the English rows can leave it out.
  bool japanese = false;
};

class Status_Lines : public ::testing::TestWithParam<Line_Case> {};

// Both functions are static and take plain values, so the wording is checked here without a scene.
// Fields that a mode does not use still carry values: the first row passes 300 points, and they
// must not turn up in its lines.
TEST_P(Status_Lines, Say_What_The_Mission_Asks_And_How_Far_It_Has_Got) {
  const Line_Case& c = GetParam();
  EXPECT_EQ(UI_Mission_Status_CS::Objective(c.countdown, c.target, c.japanese), c.objective);
  EXPECT_EQ(UI_Mission_Status_CS::Progress(c.countdown, c.target, c.points, c.enemies, c.japanese), c.progress);
}

// The rows cover the three forms of the lines: no countdown counts enemies, a countdown with a
// target shows points / target, and a target of 0 drops the target from both lines. Points are not
// capped, so 5200 against 3000 is shown as it is.
INSTANTIATE_TEST_SUITE_P(
    Hud, Status_Lines,
    ::testing::Values(
        Line_Case{"destroy_all", false, 0, 300, 15, "Destroy every enemy", "Enemies left 15"},
        Line_Case{"destroy_all_ja", false, 0, 300, 15, "敵をすべて撃破せよ", "残りの敵 15", true},
        Line_Case{"the_last_one", false, 0, 0, 1, "Destroy every enemy", "Enemies left 1"},
        Line_Case{"target", true, 3000, 1250, 0, "Score 3000 before time runs out", "Score 1250 / 3000"},
        Line_Case{"target_ja", true, 3000, 1250, 0, "時間切れまでに3000点を獲得せよ", "スコア 1250 / 3000", true},
        Line_Case{"past_the_target", true, 3000, 5200, 0, "Score 3000 before time runs out", "Score 5200 / 3000"},
        Line_Case{"a_clock_without_a_target", true, 0, 400, 0, "Hold out until time runs out", "Score 400"},
        Line_Case{"a_clock_without_a_target_ja", true, 0, 400, 0, "時間切れまで戦い抜け", "スコア 400", true}),
    Case_Named_By<&Line_Case::what>{});

// A scene with a ground unit and a fighter base owing two returns.
class Status_Test : public ::testing::Test {
 protected:
  void Load(bool countdown, bool japanese = false) {
    // Set before the scene is loaded, so the component finds the language in place from its first
    // frame.
    Device::Override_Language(japanese ? System_Language::Japanese : System_Language::English);
    world.Load([&](Scene& s) {
      referee = Add_Referee(s, countdown);
      // Higher than the 200 points that the two kills of the countdown test bring, so points and
      // target stay different numbers in the line.
      referee.score->targetScore = 250;
      Add_Unit<NPC_Damage_Control_Base_CS>(s, "Gun", Unit_Type::Ground, 100);
      NPC_Spawner_CS& base = Add_Spawner(s, Aircraft(), 0, false);
      base.allowRespawn = true;
      // With the gun and the first fighter, the two returns make the 4 that the count starts from.
      base.maxRespawns = 2;
      base.respawnInterval = 1;
      Game_Object& lines = s.Create_Object("Mission_Status");
      auto& made = lines.Add_Component<UI_Mission_Status_CS>();
      made.objectiveText = s.Create_Object("Objective_Text").Add_Component<Text>();
      made.countText = s.Create_Object("Enemies_Left_Text").Add_Component<Text>();
      status = made;
    });
    // Gives the component a frame to write its lines before a test reads them.
    world.Step();
  }
  std::string Objective() const { return status->objectiveText->text; }
  std::string Count() const { return status->countText->text; }
  // Finds the unit by name at the time of the call, so each returned fighter can be shot as
  // "Fighter" again. A missing unit fails the test but leaves only this helper; the calling test
  // runs on.
  void Shoot(const char* name) {
    Game_Object* unit = world.scene().Find(name);
    ASSERT_NE(unit, nullptr) << name;
    unit->Get_Component<NPC_Damage_Control_Base_CS>()->Set_Damage(10, 1e6f);
  }

  Test_World world;
  Referee referee;
  Ref<UI_Mission_Status_CS> status;
};

TEST_F(Status_Test, The_Count_Owes_The_Returns_Still_To_Come_And_Reaches_Zero_With_The_Win) {
  Load(false);
  EXPECT_EQ(Objective(), "Destroy every enemy");
  EXPECT_EQ(Count(), "Enemies left 4") << "the gun, the fighter and its two returns";
  world.Step();
  EXPECT_EQ(Count(), "Enemies left 4") << "the same once the fighter is counted";
  Shoot("Gun");
  world.Step();
  EXPECT_EQ(Count(), "Enemies left 3");
  // Each round shoots the fighter in the air and expects just the returns still owed: 2 after the
  // first, 1 after the second, 0 after the last.
  for (int left = 2; left >= 0; --left) {
    SCOPED_TRACE(left);
    Shoot("Fighter");
    world.Step();
    EXPECT_EQ(Count(), "Enemies left " + std::to_string(left));
    // Waits past the respawn interval of 1 s, so the next fighter is there for Shoot to find.
    // After the last one no return is due.
    if (left > 0) world.Advance_Seconds(1.1);
  }
  EXPECT_TRUE(referee.score->Is_Completed());
}

TEST_F(Status_Test, A_Countdown_Shows_The_Points_Against_Its_Target) {
  Load(true, true);
  EXPECT_EQ(Objective(), "時間切れまでに250点を獲得せよ");
  EXPECT_EQ(Count(), "スコア 0 / 250");
  Shoot("Gun");
  Shoot("Fighter");
  world.Step();
  EXPECT_EQ(Count(), "スコア 200 / 250") << "points per kill of each";
}

TEST(Status_Alone, A_Scene_Without_A_Referee_Shows_No_Lines) {
  Test_World world;
  Ref<UI_Mission_Status_CS> status;
  world.Load([&](Scene& s) {
    auto& made = s.Create_Object("Mission_Status").Add_Component<UI_Mission_Status_CS>();
    made.objectiveText = s.Create_Object("Objective_Text").Add_Component<Text>();
    // Filled in beforehand, so an empty text at the end proves that the component cleared it and
    // did not merely leave it alone.
    made.objectiveText->text = "authored";
    made.countText = s.Create_Object("Enemies_Left_Text").Add_Component<Text>();
    status = made;
  });
  world.Step(3);
  EXPECT_EQ(status->objectiveText->text, "");
  EXPECT_EQ(status->countText->text, "");
}

}  // namespace
}  // namespace sortie::test
