// The two missions as authored: each loads without an error line, registers
// the enemies placed in it, and flies the default aircraft when opened
// without the menu.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "content/player/aircraft_list.h"
#include "content/scene_list.h"
#include "content/scenes/mission_list.h"
#include "game/enemy/fighter_control.h"
#include "game/enemy/haunebu_controller.h"
#include "game/enemy/sea_prop.h"
#include "game/hud/radar_control.h"
#include "game/hud/reticle_control.h"
#include "game/mission/score_manager.h"
#include "game/player/flying_control.h"
#include "game/player/player_spawner.h"
#include "platform/scene/scene_manager.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// The enemies map is compared whole, so it lists just the kinds that occur: a kind with no units
// must be left out, not given a zero. Mission_03 has no Ground or Sea entry for that reason.
struct Mission_Case {
  const char* name;
  std::function<void(Scene&)> build;
  std::map<Unit_Type, int> enemies;
  bool useTimeLimit;
};

class Mission_Test : public testing::TestWithParam<Mission_Case> {
 protected:
  test::Test_World world;
};

TEST_P(Mission_Test, Loads_And_Registers_Its_Enemies_By_Kind) {
  const Mission_Case& c = GetParam();
  world.Load(c.build, c.name);
  world.Step(2);
  // Operator[] starts a missing kind at zero, so a key appears here only when the radar holds at
  // least one unit of that kind. This is what lets the result be compared directly with the case's
  // map.
  std::map<Unit_Type, int> registered;
  Radar_Control_CS::Instance->Radar_Prop_Dic.For_Each(
      [&](const Ref<Transform>&, const Radar_Prop& prop) { ++registered[prop.Type]; });
  EXPECT_EQ(registered, c.enemies);

  const Score_Manager_CS& score = *Score_Manager_CS::Instance;
  EXPECT_EQ(score.useTimeLimit, c.useTimeLimit);
  // The score manager's count depends on the sort of mission. Mission_01 expects 3 + 7 + 1 = 11
  // and Mission_03 expects 14 + 1 = 15, while Mission_02 has 20 units on the radar and still
  // expects 0, because it runs against the clock.
  int total = 0;
  for (const auto& [type, count] : c.enemies) total += count;
  EXPECT_EQ(score.Enemy_Count(), c.useTimeLimit ? 0 : total) << "a countdown mission counts no enemies";

  // No aircraft was chosen: the list's fourth flies, tuned as listed.
  ASSERT_TRUE(Player_Spawner_CS::Player_Transform);
  // Dereferencing is allowed here because the assertion above has already ended the test if no
  // aircraft was spawned.
  const auto& flight = *Player_Spawner_CS::Player_Transform->gameObject().Get_Component<Player_Flying_Control_CS>();
  // A second aircraft is built from the same list entry, index 3, and its tuning is compared with
  // the one that flies. Retuning the aircraft in the list therefore needs no change here.
  Game_Object& reference = world.scene().Instantiate(content::Aircraft_List()->playerData[3].Prefab);
  EXPECT_EQ(flight.standardSpeed, reference.Get_Component<Player_Flying_Control_CS>()->standardSpeed);
  EXPECT_EQ(flight.rollSpeed, reference.Get_Component<Player_Flying_Control_CS>()->rollSpeed);
  // The reference goes before time runs on, so that it takes no part in the three seconds that
  // follow.
  world.scene().Destroy(reference);

  // Three seconds of play bring out error lines that loading and the first two frames would not
  // yet show.
  world.Advance_Seconds(3);
  EXPECT_TRUE(world.Error_Lines().empty());
}

// The mission name doubles as the test's name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Missions, Mission_Test,
    testing::Values(
        Mission_Case{"Mission_01", content::Campaign_Mission_Builder("Mission_01"),
                     {{Unit_Type::Air, 3}, {Unit_Type::Ground, 7}, {Unit_Type::Sea, 1}}, false},
        Mission_Case{"Mission_02", content::Campaign_Mission_Builder("Mission_02"),
                     {{Unit_Type::Air, 6}, {Unit_Type::Ground, 12}, {Unit_Type::Sea, 2}}, true},
        Mission_Case{"Mission_03", content::Campaign_Mission_Builder("Mission_03"), {{Unit_Type::Air, 14}, {Unit_Type::Ace, 1}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The air battle: every fighter takes the player as its target, the ace
// rides its course, the reticle is up, and the sea quality switches the sea
// and the reef's props together, one variant at a time.
TEST(Mission_03, Fighters_Chase_The_Ace_Rides_And_The_Sea_Switches_As_One) {
  test::Test_World world;
  Scene& scene = world.Load(content::Campaign_Mission_Builder("Mission_03"), "Mission_03");
  world.Step(2);
  const auto pilots = scene.Find_Objects_Of_Type<NPC_Fighter_Control_CS>();
  // Twelve pilots, although the case above expects 14 Air entries: that test counts radar entries,
  // this one counts fighter control components.
  EXPECT_EQ(pilots.size(), 12u);
  for (const NPC_Fighter_Control_CS* pilot : pilots)
    EXPECT_EQ(pilot->Target(), Player_Spawner_CS::Player_Transform);
  const auto flyers = scene.Find_Objects_Of_Type<Haunebu_Controller_CS>();
  ASSERT_EQ(flyers.size(), 1u);
  EXPECT_TRUE(flyers[0]->Is_Waiting()) << "it picked its first speed";
  const Reticle_Control_CS* reticle = scene.Find_Object_Of_Type<Reticle_Control_CS>();
  ASSERT_TRUE(reticle);
  EXPECT_TRUE(reticle->Is_Shown());

  // The argument includes inactive objects. It is needed because one variant of each prop is
  // switched off at any time, and the count below wants both.
  const auto props = scene.Find_Objects_Of_Type<Sea_Prop_CS>(true);
  int high = 0;
  for (const Sea_Prop_CS* p : props) high += p->isHighQuality;
  EXPECT_GT(high, 2);
  // High and low variants must pair up: with 5 high props there have to be 10 in all.
  EXPECT_EQ(2 * high, int(props.size())) << "every prop in both variants, the sea's surface too";
  // Going to 1 and back to 0 tries the switch in both directions and leaves the high variant on
  // for the rest of the test.
  for (int step : {1, 0}) {
    Sea_Prop_CS::Apply_Sea_Quality(scene, step);
    // A prop is active when its variant matches the step. At step 1 a high prop gives true ==
    // false, so it must be off, and a low one gives false == false, so it must be on.
    for (const Sea_Prop_CS* p : props)
      EXPECT_EQ(p->gameObject().Active_Self(), p->isHighQuality == (step == 0)) << p->gameObject().name;
  }
  world.Advance_Seconds(4);
  // These pointers were collected before the four seconds, so the check relies on all the pilots
  // still existing.
  for (const NPC_Fighter_Control_CS* pilot : pilots) EXPECT_GT(pilot->Current_Speed(), 30);
  EXPECT_TRUE(world.Error_Lines().empty());
}

// The missions form a chain: from the second on, each one's trigger is the scene of the mission
// before it. Inserting a mission means relinking the one that follows.
TEST(Mission_List, Names_Its_Scenes_And_Unlocks_In_Order) {
  const auto& missions = content::Mission_List();
  ASSERT_EQ(missions.size(), 3u);
  EXPECT_EQ(missions[0].Scene_Name, "Mission_01");
  EXPECT_EQ(missions[0].Trigger_Scene_Name, "");
  EXPECT_EQ(missions[1].Scene_Name, "Mission_02");
  EXPECT_EQ(missions[1].Trigger_Scene_Name, "Mission_01");
  EXPECT_EQ(missions[2].Scene_Name, "Mission_03");
  EXPECT_EQ(missions[2].Trigger_Scene_Name, "Mission_02");
  EXPECT_EQ(missions[2].Difficulty, 3);
  for (const Scene_Data& m : missions) {
    SCOPED_TRACE(m.Scene_Name);
    for (const std::string* text : {&m.Scene_Title, &m.Scene_Title_JPN, &m.Description, &m.Description_JPN})
      EXPECT_FALSE(text->empty());
    EXPECT_GE(m.Difficulty, 1);
  }
  // With every difficulty at least 1 and the last one 3, two strict rises leave just 1, 2 and 3
  // for whole numbers.
  EXPECT_LT(missions[0].Difficulty, missions[1].Difficulty);
  EXPECT_LT(missions[1].Difficulty, missions[2].Difficulty);
}

// The build list takes its missions from the mission list: right after the
// loading scene and the menu, in the menu's order, each under its record's key.
TEST(Mission_List, Is_Where_The_Build_List_Takes_Its_Missions) {
  content::Register_Scenes();
  const std::vector<std::string>& scenes = Scene_Manager::Build_List();
  const auto& missions = content::Mission_List();
  // This guards the indexing below, where mission 0 is read from scenes[2]. The training scene may
  // stand anywhere in the list.
  ASSERT_GE(scenes.size(), missions.size() + 2);
  for (size_t i = 0; i < missions.size(); ++i) EXPECT_EQ(scenes[i + 2], missions[i].Scene_Name);
  EXPECT_NE(std::find(scenes.begin(), scenes.end(), "Flight_Training"), scenes.end());
}

}  // namespace
}  // namespace sortie
