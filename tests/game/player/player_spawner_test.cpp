/*
 * Checks how the spawner picks an aircraft, charges for it, refunds it and replaces it after a
 * loss. The tests set the balance and the menu's selection first, then load the mission and step
 * one frame, because the aircraft appears and the cost is taken in that frame and not during
 * loading. Results are read from the static settings and from the spawner's static references,
 * which outlive a single object. The later tests go on from there through refunds, a wreck, and a
 * respawn that waits on game time.
 */
#include "game/player/player_spawner.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/mission/sortie_fixture.h"
#include "platform/scene/scene_manager.h"
#include "support/case_name.h"

namespace sortie::test {
namespace {

class Player_Spawner_Test : public Sortie_Test {
 protected:
  // The list holds one cost per aircraft, so its length also decides how many aircraft there are
  // to choose from.
  void Load_With(std::vector<int> costs) {
    Sortie_Options options;
    options.costs = std::move(costs);
    Load(options);
  }
};

TEST_F(Player_Spawner_Test, Takes_The_Instance_Slot_On_Creation_And_Loses_It_With_Its_Scene) {
  Load();
  EXPECT_EQ(Player_Spawner_CS::Instance.Get(), spawner.Get());
  EXPECT_FALSE(Player_Spawner_CS::Player_Transform) << "no aircraft before the first frame";
  world.Step();
  EXPECT_TRUE(Player_Spawner_CS::Player_Transform);
  world.Add_Scene("Menu", [](Scene&) {});
  Scene_Manager::Load_Scene("Menu");
  // The scene change is carried out in this step, and both static references must be empty once
  // the old scene's objects are gone.
  world.Step();
  EXPECT_FALSE(Player_Spawner_CS::Instance);
  EXPECT_FALSE(Player_Spawner_CS::Player_Transform);
}

TEST_F(Player_Spawner_Test, A_Mission_Opened_Directly_Flies_The_Aircraft_At_Index_3_And_Charges_It) {
  Points() = 1000;
  Load();
  world.Step();
  EXPECT_EQ(General_Settings_CS::Selected_Player_Index, 3);
  EXPECT_EQ(General_Settings_CS::Selected_Player_Name, "Aircraft_3");
  EXPECT_TRUE(General_Settings_CS::Player_Record_Dic.contains("Aircraft_3"));
  EXPECT_TRUE(world.Log_Contains("Aircraft_3 is added into 'Player_Record_Dic'."));
  // The aircraft at index 3 costs 250 here; the one at index 1, used in the next test, costs 150.
  EXPECT_EQ(Points(), 750);
  EXPECT_EQ(Aircraft()->Parent(), &spawner->transform());
  EXPECT_EQ(Aircraft()->Position(), Vec3(0, 100, 0));
}

TEST_F(Player_Spawner_Test, The_Menus_Choice_Is_Flown_As_It_Is) {
  General_Settings_CS::Selected_Player_Index = 1;
  General_Settings_CS::Selected_Player_Name = "Aircraft_1";
  Points() = 1000;
  Load();
  world.Step();
  EXPECT_EQ(General_Settings_CS::Selected_Player_Index, 1);
  EXPECT_EQ(Points(), 850);
  EXPECT_TRUE(General_Settings_CS::Player_Record_Dic.empty());
}

TEST_F(Player_Spawner_Test, A_List_Shorter_Than_Four_Flies_Its_Last_Aircraft_And_Says_So) {
  world.Expect_Errors();
  // Two costs give indices 0 and 1, so the default index 3 falls back to 1.
  Load_With({10, 20});
  world.Step();
  EXPECT_EQ(General_Settings_CS::Selected_Player_Index, 1);
  EXPECT_EQ(General_Settings_CS::Selected_Player_Name, "Aircraft_1");
  EXPECT_TRUE(Aircraft());
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("defaultPlayerIndex"), std::string::npos);
}

TEST_F(Player_Spawner_Test, An_Empty_List_Is_One_Error_And_No_Aircraft) {
  world.Expect_Errors();
  Points() = 500;
  Load_With({});
  world.Step(30);
  EXPECT_FALSE(Aircraft());
  EXPECT_EQ(Points(), 500);
  // Thirty frames and still one error: the complaint is not repeated in each frame.
  EXPECT_EQ(world.Error_Lines().size(), 1u);
}

// The charge is what was really taken, and the refund gives exactly that back.
struct Charge_Case {
  const char* what;
  int pointsBefore;
  int cost;
  int afterCharge;
};

class Charge_Test : public Player_Spawner_Test, public ::testing::WithParamInterface<Charge_Case> {};

TEST_P(Charge_Test, A_Restart_Costs_One_Sortie_And_Makes_No_Points) {
  const Charge_Case& c = GetParam();
  Points() = c.pointsBefore;
  // Three free aircraft put the cost under test at index 3, the one flown when nothing was
  // selected.
  Load_With({0, 0, 0, c.cost});
  world.Step();
  EXPECT_EQ(Points(), c.afterCharge);
  spawner->Return_Cost();
  spawner->Return_Cost();
  // With 100 points and a cost of 250 the charge takes 100, and the refund returns 100, not 250.
  // The clamp covers balances that were out of range at the start: -50 counts as 0, and the
  // largest int as the limit of 9999999, which leaves 9999749 after the charge.
  EXPECT_EQ(Points(), std::clamp(c.pointsBefore, 0, Player_Spawner_CS::kMax_Points)) << "refunded once";
}

INSTANTIATE_TEST_SUITE_P(
    Player_Spawner, Charge_Test,
    ::testing::Values(Charge_Case{"covered", 1000, 250, 750}, Charge_Case{"free", 40, 0, 40},
                      Charge_Case{"more than the balance", 100, 250, 0},
                      Charge_Case{"a balance past the limit", std::numeric_limits<int>::max(), 250, 9999749},
                      Charge_Case{"a negative balance", -50, 250, 0}),
    Case_Named_By<&Charge_Case::what>{});

TEST_F(Player_Spawner_Test, No_Refund_Once_The_Sortie_Has_Ended) {
  Points() = 1000;
  Load();
  world.Step();
  Shoot_Down();
  world.Step(60);
  Click("Give_Up_Button");
  Click("Give_Up_Confirm_Button");
  world.Step(30);
  ASSERT_TRUE(score->Is_Ended());
  spawner->Return_Cost();
  EXPECT_EQ(Points(), 750);
}

TEST_F(Player_Spawner_Test, Spawn_Replaces_Only_A_Wreck) {
  Load();
  world.Step(2);
  Transform* flying = Aircraft();
  spawner->Spawn();
  world.Step();
  EXPECT_EQ(Aircraft(), flying) << "a live aircraft stays the only one";
  Shoot_Down();
  spawner->Spawn();
  // The new aircraft is in place as soon as `Spawn` returns, while the children are counted only
  // after a further step.
  EXPECT_NE(Aircraft(), flying);
  world.Step();
  EXPECT_EQ(spawner->transform().Children().size(), 1u) << "the wreck is gone";
}

TEST_F(Player_Spawner_Test, Respawn_Timer_Waits_Half_A_Second_Of_Game_Time_And_Ignores_A_Second_Call) {
  Load();
  world.Step(2);
  Transform* first = Aircraft();
  Shoot_Down();
  spawner->Respawn_Timer();
  world.Step(10);
  spawner->Respawn_Timer();
  Time::Set_Time_Scale(0);
  world.Step(100);
  EXPECT_EQ(Aircraft(), first) << "the wait stands still while paused";
  Time::Set_Time_Scale(1);
  // 10 frames before the pause and 19 after it make 29, one short of half a second; the next step
  // completes it. A second wait started by the later call would end ten frames after that, well
  // inside the last 60 steps.
  world.Step(19);
  EXPECT_EQ(Aircraft(), first);
  world.Step();
  Transform* second = Aircraft();
  EXPECT_NE(second, first);
  world.Step(60);
  EXPECT_EQ(Aircraft(), second) << "the second call brought no other aircraft";
}

}  // namespace
}  // namespace sortie::test
