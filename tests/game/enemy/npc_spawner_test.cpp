// The spawner: its first unit, the respawn after a kill, and the faults of
// groups, the continue window and the damage slow-down.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/enemy/damage_control_air.h"
#include "game/enemy/damage_control_base.h"
#include "game/enemy/npc_id.h"
#include "game/enemy/npc_spawner.h"
#include "platform/math/rotation.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_path.h"
#include "support/case_name.h"
#include "support/enemy_scene.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Must change together with the respawnInterval that Load sets: the tests step in whole frames, so
// 2 * 60 = 120.
constexpr int kInterval_Frames = 120;  // respawnInterval 2 s at 1/60 s

// The tests set single fields by designated initializers, which must follow the order of
// declaration here, so reordering the fields breaks calls such as the one that sets withAnchor and
// then maxRespawns.
struct Spawner_Options {
  Template unit = Aircraft();
  bool allowRespawn = true;
  bool withRespawnSpline = false;
  bool withAnchor = true;  // a ground unit that keeps the sortie from ending
  // -1 sets no limit, while 0 allows no return at all.
  int maxRespawns = -1;
};

class Spawner_Test : public ::testing::Test {
 protected:
  // With the anchor in place every enemy count below is one higher than the number of aircraft,
  // and killing the last aircraft does not end the sortie.
  void Load(Spawner_Options o = {}) {
    world.Load([&](Scene& s) {
      referee = Add_Referee(s);
      if (o.withAnchor) Add_Unit<NPC_Damage_Control_Base_CS>(s, "Anchor", Unit_Type::Ground, 100);
      NPC_Spawner_CS& made = Add_Spawner(s, o.unit, 50);
      made.allowRespawn = o.allowRespawn;
      made.respawnInterval = 2;
      made.maxRespawns = o.maxRespawns;
      // The second path starts 500 m to the side, so a unit's position alone tells which path it
      // is on.
      if (o.withRespawnSpline) made.respawnSpline = Add_Path(s, "Second_Path", Vec3(500, 100, 0));
      spawner = made;
    });
    world.Step();  // spawns; the unit registers in the next frame
    world.Step();
  }
  // The lookup is dereferenced unchecked, so this is only for a spawner that carries a follower.
  Spline_Follower& Follower() { return *spawner->gameObject().Get_Component<Spline_Follower>(); }
  // Returns null if the name is not found or the object has no such component. The tests call
  // straight through the result, so the named unit must exist at that point.
  NPC_Damage_Control_Air_CS* Air(const std::string& name) {
    Game_Object* o = world.scene().Find(name);
    return o ? o->Get_Component<NPC_Damage_Control_Air_CS>() : nullptr;
  }
  // Units under the spawner, live or not.
  int Held(const std::string& name) { return Count_In(spawner->gameObject(), name); }
  // Counts the object itself and then everything below it. An object about to be destroyed cuts
  // off its whole subtree, so a group replaced in this frame is not counted beside its successor.
  static int Count_In(const Game_Object& o, const std::string& name) {
    if (o.Is_Pending_Destroy()) return 0;
    int n = o.name == name ? 1 : 0;
    for (Transform* c : o.transform.Children()) n += Count_In(c->gameObject(), name);
    return n;
  }
  // Every radar entry points at a live, registered unit.
  void Expect_Radar_Matches_Count() {
    // The two checks work together: an entry left behind by a removed object fails the first, and
    // a registered unit without an entry leaves the total short of the enemy count. A new unit
    // must have had its registering frame before this is called.
    size_t live = 0;
    referee.radar->Radar_Prop_Dic.For_Each([&](const Ref<Transform>& unit, const Radar_Prop&) {
      EXPECT_TRUE(unit) << "an entry for a removed object";
      if (unit) ++live;
    });
    EXPECT_EQ(int(live), referee.score->Enemy_Count());
  }

  Test_World world;
  Referee referee;
  Ref<NPC_Spawner_CS> spawner;
};

// Builds its own world instead of using Load, because the spawner needs a position and heading of
// its own. There is no anchor, so the count is 1.
TEST_F(Spawner_Test, The_First_Unit_Is_Its_Child_At_Its_Place_And_Registers) {
  world.Load([&](Scene& s) {
    referee = Add_Referee(s);
    NPC_Spawner_CS& made = Add_Spawner(s, Aircraft(), 0, false);
    made.transform().Set_Position_And_Rotation(Vec3(40, 120, -30), Euler(0, 90, 0));
    spawner = made;
  });
  world.Step(2);
  ASSERT_TRUE(spawner->currentObject);
  Transform& unit = spawner->currentObject->transform;
  EXPECT_EQ(unit.Parent(), &spawner->transform());
  EXPECT_NEAR(glm::distance(unit.Position(), Vec3(40, 120, -30)), 0.0f, 1e-4f);
  // A quaternion and its negative describe the same rotation, so the dot product may come out as 1
  // or -1; the absolute value accepts both.
  EXPECT_NEAR(glm::abs(glm::dot(unit.Rotation(), Euler(0, 90, 0))), 1.0f, 1e-5f);
  EXPECT_EQ(referee.score->Enemy_Count(), 1);
  EXPECT_TRUE(referee.radar->Radar_Prop_Dic.contains(Ref<Transform>(unit)));
}

TEST_F(Spawner_Test, A_Misconfigured_Spawner_Names_The_Setting) {
  world.Expect_Errors();
  world.Load([&](Scene& s) {
    Add_Referee(s);
    NPC_Spawner_CS& made = Add_Spawner(s, Template{}, 0, false);
    made.respawnSpline = Add_Path(s, "Second_Path", Vec3(0));
  });
  world.Step();
  const auto errors = world.Error_Lines();
  // Has to be an ASSERT, since the lines below index both entries. They also fix the order: the
  // missing prefab is reported before the spline.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'unitPrefab' is not set"), std::string::npos);
  EXPECT_NE(errors[1].find("'respawnSpline'"), std::string::npos);
}

struct Respawn_Case {
  const char* what;
  bool withRespawnSpline;
};

class Respawn_Test : public Spawner_Test, public ::testing::WithParamInterface<Respawn_Case> {};

// Twice, so a slow-down kept from the first unit would compound on the second.
TEST_P(Respawn_Test, A_Shot_Down_Aircraft_Returns_After_The_Interval_At_The_First_Path_Speed) {
  const bool spline = GetParam().withRespawnSpline;
  Load({.withRespawnSpline = spline});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The Ref turns false once the object is removed, which is how the test sees the wreck go. The
    // raw fighter pointer below has no such check and is used only while the wreck still exists.
    Ref<Game_Object> wreck = spawner->currentObject;
    NPC_Damage_Control_Air_CS* fighter = wreck->Get_Component<NPC_Damage_Control_Air_CS>();
    // The first of two hits only slows the aircraft: 50 less a fifth is 40. In the second round a
    // slow-down that had been kept would start from 40 and give 32.
    fighter->Set_Damage(10, 60);
    EXPECT_FLOAT_EQ(Follower().speed, 40.0f) << "slowed by a fifth, from the first speed";
    world.Step(10);
    fighter->Set_Damage(10, 60);
    // Stops one frame short: after 119 frames the wreck must still be there, and the single step
    // below is the 120th.
    world.Step(kInterval_Frames - 1);
    EXPECT_TRUE(wreck) << "the wreck stays for the interval";
    EXPECT_EQ(Held("Fighter"), 0);

    world.Step();
    EXPECT_FALSE(wreck);
    EXPECT_EQ(Follower().speed, 50.0f);
    if (spline) {
      EXPECT_EQ(Follower().path.Get(), world.scene().Find("Second_Path")->Get_Component<Spline_Path>());
      EXPECT_EQ(Held("Fighter"), 0) << "the new unit comes one frame after the path change";
      world.Step();
      ASSERT_EQ(Held("Fighter"), 1);
      const Vec3 at = spawner->currentObject->transform.Position();
      // The unit appears one frame after the path change, and in that frame the spawner has
      // already moved 50 / 60, about 0.83 m, along z.
      EXPECT_NEAR(glm::distance(at, Vec3(500, 100, 50.0f / 60)), 0.0f, 0.01f) << "at the start of the new path";
    } else {
      ASSERT_EQ(Held("Fighter"), 1) << "at once, where the spawner has got to";
      EXPECT_EQ(spawner->currentObject->transform.Position(), spawner->transform().Position());
      // At the slowed speed of 40, two seconds cover 80 m, so a spawner that stopped during the
      // interval or went back to its start would fall short.
      EXPECT_GT(spawner->transform().Position().z, 80.0f) << "on the first path still";
    }
    // The new unit needs one more frame to register; the count is then the anchor and the fighter.
    world.Step();
    EXPECT_EQ(referee.score->Enemy_Count(), 2);
    Expect_Radar_Matches_Count();
  }
}

INSTANTIATE_TEST_SUITE_P(Spawner, Respawn_Test,
                         ::testing::Values(Respawn_Case{"onto_a_new_path", true}, Respawn_Case{"where_it_is", false}),
                         Case_Named_By<&Respawn_Case::what>{});

TEST_F(Spawner_Test, Without_Respawn_Only_The_Wreck_Goes) {
  Load({.allowRespawn = false});
  Ref<Game_Object> wreck = spawner->currentObject;
  Air("Fighter")->Set_Damage(10, 1000);
  world.Step(kInterval_Frames);
  EXPECT_FALSE(wreck);
  // Two further intervals would show a unit that came late.
  world.Step(2 * kInterval_Frames);
  EXPECT_EQ(Held("Fighter"), 0);
  EXPECT_EQ(referee.score->Enemy_Count(), 1);
}

// Three fighters under one spawned root, shot down one by one.
TEST_F(Spawner_Test, In_A_Group_Each_Timer_Takes_Only_Its_Own_Wreck_And_The_Last_Brings_The_Group_Back) {
  // Counted in frames from the first kill, the kills fall at 0, 60 and 120, so the timers end at
  // 120, 180 and 240. The new group is due at 180, when the second timer finds no fighter left
  // alive, and not at 240.
  Load({.unit = Formation(3)});
  Ref<Game_Object> group = spawner->currentObject;
  Ref<Game_Object> first = world.scene().Find("Fighter_0"), second = world.scene().Find("Fighter_1"),
                   third = world.scene().Find("Fighter_2");
  EXPECT_EQ(referee.score->Enemy_Count(), 4);
  Air("Fighter_0")->Set_Damage(10, 1000);
  world.Step(kInterval_Frames / 2);
  Air("Fighter_1")->Set_Damage(10, 1000);
  world.Step(kInterval_Frames / 2);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second) << "its own timer has not run out";
  EXPECT_TRUE(third && group) << "a live unit is never removed";
  EXPECT_TRUE(referee.radar->Radar_Prop_Dic.contains(Ref<Transform>(third->transform)));
  EXPECT_EQ(Held("Formation"), 1) << "no new group while one flies";
  Expect_Radar_Matches_Count();

  Air("Fighter_2")->Set_Damage(10, 1000);
  world.Step(kInterval_Frames / 2);
  EXPECT_FALSE(second);
  // The third wreck outlives its group's root, because its own timer still has 60 frames to run.
  EXPECT_TRUE(third);
  EXPECT_FALSE(group) << "the emptied root makes way for the new group";
  EXPECT_EQ(Held("Formation"), 1);
  world.Step(kInterval_Frames / 2);
  EXPECT_FALSE(third);
  EXPECT_EQ(Held("Formation"), 1) << "the last timer finds the new group flying";
  EXPECT_EQ(referee.score->Enemy_Count(), 4);
  Expect_Radar_Matches_Count();
}

TEST_F(Spawner_Test, Two_Timers_Ending_In_One_Frame_Bring_One_Group) {
  // The respawn spline delays the new group by a frame, so the second timer ends while the group
  // is due but not yet there. That is the moment at which a second group could slip in.
  Load({.unit = Formation(2), .withRespawnSpline = true});
  Air("Fighter_0")->Set_Damage(10, 1000);
  Air("Fighter_1")->Set_Damage(10, 1000);
  // The three extra frames leave room for the path change, the spawn and the registering.
  world.Step(kInterval_Frames + 3);
  EXPECT_EQ(Held("Formation"), 1);
  EXPECT_EQ(Held("Fighter_0") + Held("Fighter_1"), 2);
  EXPECT_EQ(referee.score->Enemy_Count(), 3);
}

TEST_F(Spawner_Test, A_Respawn_Due_While_The_Continue_Window_Is_Open_Waits_For_The_Sortie_To_Go_On) {
  Load();
  Ref<Game_Object> wreck = spawner->currentObject;
  Air("Fighter")->Set_Damage(10, 1000);
  world.Step(kInterval_Frames / 2);
  referee.score->Is_Finished = true;  // the aircraft is lost: the window opens
  // The interval runs on while the sortie is finished: 60 frames before and 60 after make the full
  // 120, and only the new unit is held back.
  world.Step(kInterval_Frames / 2);
  EXPECT_FALSE(wreck) << "the wreck goes on time";
  world.Step(3 * kInterval_Frames);
  EXPECT_EQ(Held("Fighter"), 0);
  referee.score->Is_Finished = false;  // Continue
  // The waiting respawn comes in the first frame after the sortie goes on, without a new interval.
  world.Step();
  EXPECT_EQ(Held("Fighter"), 1);
  world.Step();
  EXPECT_EQ(referee.score->Enemy_Count(), 2);
}

TEST_F(Spawner_Test, A_Respawn_Due_After_The_Sortie_Has_Ended_Is_Dropped_But_The_Wreck_Goes) {
  // Without the anchor the kill itself ends the sortie, before any frame is stepped. Unlike a
  // sortie that is only finished, an ended one drops the respawn for good.
  Load({.withAnchor = false});
  Ref<Game_Object> wreck = spawner->currentObject;
  Air("Fighter")->Set_Damage(10, 1000);
  ASSERT_TRUE(referee.score->Is_Ended()) << "the last enemy ends the sortie";
  world.Step(kInterval_Frames);
  EXPECT_FALSE(wreck);
  world.Step(kInterval_Frames);
  EXPECT_EQ(Held("Fighter"), 0);
}

struct Limit_Case {
  const char* what;
  int maxRespawns;
};

class Respawn_Limit_Test : public Spawner_Test, public ::testing::WithParamInterface<Limit_Case> {};

// Shot down as soon as each one flies: a limited base brings back exactly its
// returns, the count owes what is still to come, and the last kill wins.
TEST_P(Respawn_Limit_Test, A_Limited_Spawner_Brings_Exactly_Its_Returns_And_Then_The_Sortie_Is_Won) {
  const int returns = GetParam().maxRespawns;
  Load({.withAnchor = false, .maxRespawns = returns});
  Score_Manager_CS& score = *referee.score;
  EXPECT_EQ(score.Enemies_Left(), 1 + returns);
  int units = 0;
  // With two returns the count left reads 3, 2 and 1 before the kills and 2, 1 and 0 after them,
  // and the loop ends at units = 3. The bound of returns + 3 stops the loop if the spawner never
  // runs out.
  for (; Held("Fighter") == 1 && units < returns + 3; ++units) {
    SCOPED_TRACE(units);
    EXPECT_FALSE(score.Is_Ended());
    EXPECT_EQ(score.Enemies_Left(), 1 + returns - units) << "the unit flying and those still to come";
    Air("Fighter")->Set_Damage(10, 1000);
    EXPECT_EQ(score.Enemies_Left(), returns - units) << "a kill waiting on its timer still owes the rest";
    // The interval brings the next unit, and the frames after it let the unit register before the
    // next round reads the counts.
    world.Step(kInterval_Frames + 2);
  }
  EXPECT_EQ(units, 1 + returns) << "the first unit and its returns";
  EXPECT_EQ(spawner->Respawns_Done(), returns);
  EXPECT_EQ(score.Enemies_Left(), 0);
  EXPECT_TRUE(score.Is_Completed()) << "nothing left to come: the last kill wins";
  world.Step(3 * kInterval_Frames);
  EXPECT_EQ(Held("Fighter"), 0);
}

INSTANTIATE_TEST_SUITE_P(Spawner, Respawn_Limit_Test,
                         ::testing::Values(Limit_Case{"no_return", 0}, Limit_Case{"one_return", 1},
                                           Limit_Case{"two_returns", 2}),
                         Case_Named_By<&Limit_Case::what>{});

TEST_F(Spawner_Test, Without_A_Limit_The_Spawner_Owes_Nothing_Beyond_The_Unit_It_Has_Made) {
  Load();
  EXPECT_EQ(referee.score->Enemies_Left(), 2) << "the anchor and the fighter";
  Air("Fighter")->Set_Damage(10, 1000);
  EXPECT_EQ(referee.score->Enemies_Left(), 1);
  world.Step(kInterval_Frames);
  ASSERT_EQ(Held("Fighter"), 1) << "made this frame, counted when it starts";
  // Enemy_Count holds only registered units, here the anchor; Enemies_Left also includes the
  // fighter that has been made but has not started.
  EXPECT_EQ(referee.score->Enemy_Count(), 1);
  EXPECT_EQ(referee.score->Enemies_Left(), 2);
  // The anchor goes before the new fighter has had its first frame: the
  // sky is not empty, so the sortie goes on.
  world.scene().Find("Anchor")->Get_Component<NPC_Damage_Control_Base_CS>()->Set_Damage(10, 1000);
  // No registered enemy remains at this point, so an end judged by Enemy_Count alone would come
  // too early.
  EXPECT_FALSE(referee.score->Is_Ended());
  world.Step();
  EXPECT_EQ(referee.score->Enemy_Count(), 1);
  Air("Fighter")->Set_Damage(10, 1000);
  // The kill still allows another respawn, but with no limit set nothing is owed, so Enemies_Left
  // drops to 0 and the sortie is won.
  EXPECT_TRUE(referee.score->Is_Completed()) << "an endless spawner does not hold back the win";
}

}  // namespace
}  // namespace sortie::test
