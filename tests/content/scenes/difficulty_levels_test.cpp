// The difficulty levels measured in the first mission as authored: the
// aircraft's hit points as it takes off, what a real gun's shells take off
// them, the time from one burst of a gun to the next and how far ahead of a
// crossing aircraft the guns lay; then a level picked in the options window
// in the middle of a sortie, which holds from the next frame of play.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/scenes/mission_list.h"
#include "game/core/difficulty.h"
#include "game/core/general_settings.h"
#include "game/enemy/fighter_control.h"
#include "game/enemy/fire_collision.h"
#include "game/enemy/fire_control.h"
#include "game/menu/option_manager.h"
#include "game/player/damage_control.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// Flies the aircraft straight along +x at a steady speed, whatever its controls say.
class Straight_Course_CS : public Behaviour {
 public:
  float speed = 50;

 protected:
  void Update() override { transform().Set_Position(transform().Position() + Vec3(speed / 60.0f, 0, 0)); }
};

struct Level_Case {
  const char* name;
  Difficulty level;
  float hitPoint;       // the Falcon's 120 at this level
  float damageFactor;   // of every shell that strikes
  int burstPeriod;      // frames from one burst of a flak gun to the next (2 s + 2 s at Normal)
  float leadShare;      // of the lead a Normal gunner lays
  bool solvesIntercept; // lays where the shells meet a straight-flying aircraft
};

class Difficulty_Levels_Test : public testing::TestWithParam<Level_Case> {
 protected:
  void SetUp() override {
    General_Settings_CS::Current_Option_Data.Difficulty_Index = int(GetParam().level);
    world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
    world.Step(2);  // the spawner's aircraft starts in the frame after its own
    aircraft = *Player_Spawner_CS::Player_Transform;
    damage = *aircraft->gameObject().Get_Component<Player_Damage_Control_CS>();
    aircraft->gameObject().Get_Component<Player_Flying_Control_CS>()->Set_Enabled(false);
    // Only the island guns shoot: no fighter rams the aircraft or adds its own bursts.
    for (NPC_Fighter_Control_CS* fighter : world.scene().Find_Objects_Of_Type<NPC_Fighter_Control_CS>())
      fighter->gameObject().Set_Active(false);
    for (NPC_Fire_Control_CS* guns : world.scene().Find_Objects_Of_Type<NPC_Fire_Control_CS>())
      if (guns->transform().Root().gameObject().name == "Gun_Emplacement") {
        gun = *guns;
        break;
      }
    ASSERT_TRUE(gun);
  }
  // The aircraft held still, in range of the gun and above it.
  void Hover_Near_The_Gun() { aircraft->Set_Position(gun->transform().Position() + Vec3(0, 60, 120)); }

  test::Test_World world;
  Ref<Transform> aircraft;
  Ref<Player_Damage_Control_CS> damage;
  Ref<NPC_Fire_Control_CS> gun;
};

TEST_P(Difficulty_Levels_Test, The_Aircraft_Takes_Off_With_The_Levels_Hit_Points) {
  EXPECT_FLOAT_EQ(damage->hitPoint, GetParam().hitPoint);
  EXPECT_FLOAT_EQ(damage->Full_Hit_Point(), GetParam().hitPoint) << "the gauge is full";
}

TEST_P(Difficulty_Levels_Test, Real_Shells_Take_The_Levels_Share_Of_Their_Damage) {
  Hover_Near_The_Gun();
  damage->hitPoint = 1000;  // lasts the whole measure at every level
  world.Advance_Seconds(6);
  float authored = 0;
  int shells = 0;
  for (NPC_Fire_Collision_CS* hits : world.scene().Find_Objects_Of_Type<NPC_Fire_Collision_CS>(true)) {
    authored += hits->attackPoint * float(hits->Shells_On_Target());
    shells += hits->Shells_On_Target();
  }
  ASSERT_GE(shells, 5) << "the guns have found the aircraft";
  EXPECT_NEAR(1000 - damage->hitPoint, authored * GetParam().damageFactor, 0.01f) << shells << " shells";
}

TEST_P(Difficulty_Levels_Test, A_Gun_Opens_Its_Bursts_At_The_Levels_Rate) {
  Hover_Near_The_Gun();
  damage->hitPoint = 1000;
  std::vector<int> starts;
  bool was = false;
  for (int frame = 0; frame < 12 * 60 && starts.size() < 3; ++frame) {
    world.Step();
    if (gun->Is_Firing() && !was) starts.push_back(frame);
    was = gun->Is_Firing();
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[1] - starts[0], GetParam().burstPeriod);
  EXPECT_EQ(starts[2] - starts[1], GetParam().burstPeriod);
}

TEST_P(Difficulty_Levels_Test, The_Guns_Lay_Ahead_Of_A_Crossing_Aircraft_By_The_Levels_Lead) {
  aircraft->Set_Position(gun->transform().Position() + Vec3(-100, 80, 250));
  aircraft->gameObject().Add_Component<Straight_Course_CS>().speed = 50;
  world.Advance_Seconds(1);
  const Vec3 from = gun->transform().Position();
  const Vec3 target = aircraft->Position();
  const Vec3 aim = gun->Aim_Point();
  const float normalLead = 50 * glm::length(target - from) / gun->shellSpeed;
  const float lead = glm::length(aim - target);
  if (GetParam().solvesIntercept) {
    // The shells' flight to the point laid for is the aircraft's time to get there.
    EXPECT_NEAR(glm::length(aim - from) / gun->shellSpeed, lead / 50, 1e-3f);
    EXPECT_GT(std::fabs(lead - normalLead), normalLead * 0.01f) << "timed from where the aircraft is, the lay misses that point";
  } else {
    EXPECT_NEAR(lead, normalLead * GetParam().leadShare, normalLead * 1e-3f);
  }
  EXPECT_GT(glm::dot(aim - target, Vec3(1, 0, 0)), 0) << "ahead, not behind";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Difficulty_Levels_Test,
    testing::Values(Level_Case{"easy", Difficulty::Easy, 156, 0.6f, 320, 0.7f, false},
                    Level_Case{"normal", Difficulty::Normal, 120, 1.0f, 240, 1.0f, false},
                    Level_Case{"hard", Difficulty::Hard, 102, 1.3f, 192, 1.0f, true}),
    test::Case_Named_By<&Level_Case::name>{});

// Picked in the options window mid-sortie, a level holds as play goes on:
// the aircraft keeps its share of hit points at the new level's full count,
// the guns reload at its pace and its shells deal its damage.
TEST(Difficulty_Mid_Sortie, A_Level_Picked_In_The_Options_Holds_From_The_Next_Frame) {
  test::Test_World world;
  world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
  world.Step(2);
  auto click = [&](const char* name) {
    Game_Object* o = world.scene().Find(name);
    ASSERT_NE(o, nullptr) << name;
    if (Button* button = o->Get_Component<Button>()) button->Click();
    else o->Get_Component<Toggle>()->Set_Is_On(true);
  };
  Game_Object& aircraft = Player_Spawner_CS::Player_Transform->gameObject();
  Player_Damage_Control_CS& damage = *aircraft.Get_Component<Player_Damage_Control_CS>();
  ASSERT_FLOAT_EQ(damage.hitPoint, 120);
  Damage_Player(aircraft, 30);  // a quarter gone at Normal
  ASSERT_FLOAT_EQ(damage.hitPoint, 90);
  const NPC_Fire_Control_CS& gun = *world.scene().Find_Object_Of_Type<NPC_Fire_Control_CS>();
  const double normalReload = gun.Reload_Time();

  click("Options_Button");
  click("Difficulty_Toggle_2");
  click("Close_Button");
  world.Step(1);
  EXPECT_EQ(General_Settings_CS::Current_Option_Data.Difficulty_Index, 2);
  EXPECT_FLOAT_EQ(damage.Full_Hit_Point(), 102);
  EXPECT_FLOAT_EQ(damage.hitPoint, 90 * 0.85f) << "still three quarters left";
  EXPECT_LT(gun.Reload_Time(), normalReload);
  EXPECT_DOUBLE_EQ(gun.Reload_Time(), Scaled_Reload_Time(gun.fireTime, gun.reloadTime, 1.25f));
  const float before = damage.hitPoint;
  Damage_Player(aircraft, 10);
  EXPECT_FLOAT_EQ(before - damage.hitPoint, 13);

  // And back: the same aircraft, the same guns as before.
  click("Options_Button");
  click("Difficulty_Toggle_1");
  click("Close_Button");
  world.Step(1);
  EXPECT_FLOAT_EQ(damage.Full_Hit_Point(), 120);
  EXPECT_NEAR(damage.hitPoint, (90 * 0.85f - 13) / 0.85f, 1e-3f) << "the share left after Hard's hit";
  EXPECT_EQ(gun.Reload_Time(), normalReload);
  EXPECT_TRUE(world.Error_Lines().empty());
}

}  // namespace
}  // namespace sortie
