/*
 * Checks how a mission's score component turns shots, hits, kills, boosts and elapsed frames into
 * statistics, on-screen messages and the end of a sortie. Most tests build a small scene through
 * the fixture, call the component directly as guns and enemies would, then read back its data,
 * texts and flags. The world is stepped where frame time or start-up matters. Order counts:
 * enemies are registered before kills are reported, because the kill that brings the count to zero
 * finishes the sortie and stops further scoring. The number formatting behind the texts is checked
 * separately, without a scene.
 */
#include "game/mission/score_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/general_settings.h"
#include "game/enemy/npc_id.h"
#include "game/mission/number_text.h"
#include "platform/object/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

// Google Test builds a new fixture for each test, so the world and the score component start
// fresh. The options and mission records are static members of General_Settings_CS and live
// outside it, so a test that depends on them sets them itself.
class Score_Manager_Test : public ::testing::Test {
 protected:
  // Builds the smallest scene the score component can show its results in: one object per text or
  // image it writes to. Calling it again within a test loads another scene and points score at the
  // new component, which the looping tests rely on.
  void Load(bool useTimeLimit = false, float limitTime = 180, std::string sceneName = "Test_Scene") {
    world.Load(
        [&](Scene& scene) {
          auto& made = scene.Create_Object("Score_Manager").Add_Component<Score_Manager_CS>();
          made.useTimeLimit = useTimeLimit;
          made.limitTime = limitTime;
          made.timeText = scene.Create_Object("Time_Text").Add_Component<Text>();
          made.messageText = scene.Create_Object("Message_Text").Add_Component<Text>();
          made.messageDistText = scene.Create_Object("Message_Dist_Text").Add_Component<Text>();
          made.messageImage = scene.Create_Object("Message_Image").Add_Component<Image>();
          score = made;
        },
        sceneName);
  }
  const Score_Data& Data() { return score->Current_Score_Data(); }

  // Declared before score, so it is destroyed after it: score refers to a component in the scene
  // this world has loaded.
  Test_World world;
  Ref<Score_Manager_CS> score;
};

TEST_F(Score_Manager_Test, The_Hit_Rate_Is_Zero_Before_The_First_Salvo) {
  Load();
  // A hit with no shot on record would mean dividing by zero; the rate must read 0 although the
  // hit itself is counted. After two shots the same single hit gives 1 / 2 = 50 percent.
  score->Bullet_Hit(5);
  EXPECT_EQ(Data().hitCount, 1);
  EXPECT_EQ(Data().hitRate(), 0.0f);
  score->Bullet_Shot();
  score->Bullet_Shot();
  EXPECT_FLOAT_EQ(Data().hitRate(), 50.0f);
}

// A hit (H) or a bullet's end of life (D) of the salvo born in a given frame.
struct Event {
  char kind;
  // Identifies the salvo: bullets fired by several guns in the same frame share this number and so
  // count as one.
  int bornFrame;
};
struct Hit_Rule_Case {
  const char* what;
  std::vector<Event> events;
  int expectedHits;
  // Compared as a vector, so order matters too: salvos are listed in the order they first hit.
  std::vector<int> expectedOpen;
};

class Hit_Rule_Test : public Score_Manager_Test, public ::testing::WithParamInterface<Hit_Rule_Case> {};

TEST_P(Hit_Rule_Test, A_Salvo_Counts_One_Hit_However_Many_Bullets_Strike) {
  const Hit_Rule_Case& c = GetParam();
  Load();
  for (const Event& e : c.events) {
    if (e.kind == 'H') score->Bullet_Hit(e.bornFrame);
    if (e.kind == 'D') score->Bullet_Destroyed(e.bornFrame);
  }
  EXPECT_EQ(Data().hitCount, c.expectedHits) << c.what;
  EXPECT_EQ(score->Hit_Bullet_List(), c.expectedOpen) << c.what;
}

// The list holds one entry per salvo that has hit, and the end of a bullet removes it without
// lowering the hit count. With two bullets of salvo 7, the second end may find no entry left and
// must do no harm. The text in what also names the case, so it has to stay unique within the
// suite.
INSTANTIATE_TEST_SUITE_P(
    Score_Manager, Hit_Rule_Test,
    ::testing::Values(Hit_Rule_Case{"one hit", {{'H', 7}}, 1, {7}},
                      Hit_Rule_Case{"two guns, both hit", {{'H', 7}, {'H', 7}}, 1, {7}},
                      Hit_Rule_Case{"four guns, all hit", {{'H', 7}, {'H', 7}, {'H', 7}, {'H', 7}}, 1, {7}},
                      Hit_Rule_Case{"two salvos", {{'H', 7}, {'H', 9}}, 2, {7, 9}},
                      Hit_Rule_Case{"a salvo's bullets end", {{'H', 7}, {'H', 7}, {'D', 7}, {'D', 7}}, 1, {}},
                      Hit_Rule_Case{"ends of unhit salvos change nothing", {{'D', 3}, {'H', 7}, {'D', 3}}, 1, {7}},
                      Hit_Rule_Case{"only that salvo's entry goes", {{'H', 7}, {'H', 9}, {'D', 7}}, 2, {9}}),
    test::Case_Named_By<&Hit_Rule_Case::what>{});

TEST_F(Score_Manager_Test, The_Hit_Rate_Stays_Within_0_And_100) {
  Load();
  score->Bullet_Shot();
  // Frames 1, 2 and 3 make three counted hits against one shot, which would be 300 percent without
  // the upper bound.
  for (int frame : {1, 1, 1, 2, 3}) score->Bullet_Hit(frame);  // hits of salvos fired before the count began
  EXPECT_EQ(Data().hitRate(), 100.0f);
}

TEST_F(Score_Manager_Test, A_Hit_Marks_Reticle_And_Radar_Use_Once_And_For_Good) {
  Load();
  // A reference, not a copy: the switches below have to reach the settings the score component
  // reads.
  Option_Data& options = General_Settings_CS::Current_Option_Data;
  options.Enable_Reticle = false;
  options.Enable_Radar = false;
  score->Bullet_Shot();
  EXPECT_EQ(Data().reticleUsageCount, 0);
  EXPECT_EQ(Data().radarUsageCount, 0);

  options.Enable_Reticle = true;
  score->Bullet_Hit(1);
  score->Bullet_Hit(1);  // not counted as a hit, but still a use
  options.Enable_Reticle = false;
  options.Enable_Radar = true;
  // Salvo 1 is already counted, yet the radar is now on, so this repeated strike still marks it as
  // used. The next hit, with both aids off, must leave both marks at 1.
  score->Bullet_Hit(1);
  options.Enable_Radar = false;
  score->Bullet_Hit(2);
  EXPECT_EQ(Data().reticleUsageCount, 1);
  EXPECT_EQ(Data().radarUsageCount, 1);
}

TEST_F(Score_Manager_Test, Kills_Are_Grouped_By_Name_With_The_Points_Of_The_First) {
  Load();
  // Five enemies for four kills keep the count above zero, so the sortie does not finish before
  // the last kill is scored.
  for (int i = 0; i < 5; ++i) score->Set_Enemy();
  score->Set_Score({Unit_Type::Air, "Fighter", 100}, 120.5f);
  score->Set_Score({Unit_Type::Ground, "Artillery", 300}, 80);
  score->Set_Score({Unit_Type::Air, "Fighter", 999}, 240);
  score->Set_Score({Unit_Type::Air, "Fighter", 1}, 60);
  const Score_Data& data = Data();
  ASSERT_EQ(data.Kills_Dic.size(), 2u);
  // Kinds keep the order of their first kill; sorted by name, Artillery would come first.
  EXPECT_EQ(data.Kills_Dic.begin()->first, "Fighter");
  EXPECT_EQ(data.Points_Dic.begin()->first, "Fighter");
  EXPECT_EQ(data.Kills_Dic.find("Fighter")->second, 3);
  EXPECT_EQ(data.Points_Dic.find("Fighter")->second, 100);
  EXPECT_EQ(data.Kills_Dic.find("Artillery")->second, 1);
  EXPECT_EQ(data.Points_Dic.find("Artillery")->second, 300);
  // The longest kill distance is kept: 240 replaces 120.5, and the later 60 does not replace 240.
  EXPECT_EQ(data.shotDist, 240.0f);
}

TEST_F(Score_Manager_Test, The_Last_Counted_Enemy_Ends_The_Sortie) {
  Load();
  score->Set_Enemy();
  score->Set_Enemy();
  score->Set_Score({Unit_Type::Air, "Fighter", 100}, 10);
  EXPECT_FALSE(score->Is_Finished);
  EXPECT_EQ(score->Enemy_Count(), 1);
  score->Set_Score({Unit_Type::Air, "Fighter", 100}, 10);
  EXPECT_TRUE(score->Is_Finished);
  EXPECT_EQ(score->Enemy_Count(), 0);
}

// Two kills with a count of zero show that the count neither finishes the sortie here nor blocks
// scoring.
TEST_F(Score_Manager_Test, In_A_Time_Limited_Mission_Enemies_Are_Not_Counted_And_Kills_Never_End_It) {
  Load(true);
  score->Set_Enemy();
  EXPECT_EQ(score->Enemy_Count(), 0);
  score->Set_Score({Unit_Type::Air, "Fighter", 100}, 10);
  score->Set_Score({Unit_Type::Air, "Fighter", 100}, 10);
  EXPECT_FALSE(score->Is_Finished);
  EXPECT_EQ(Data().Kills_Dic.find("Fighter")->second, 2);
}

TEST_F(Score_Manager_Test, Once_The_Sortie_Is_Over_Nothing_Is_Counted_But_Ends_Of_Life_Still_Clear) {
  Load();
  score->Set_Enemy();
  score->Bullet_Hit(4);
  score->Is_Finished = true;
  score->Bullet_Shot();
  score->Bullet_Hit(8);
  score->Player_Boost();
  score->Set_Score({Unit_Type::Air, "Fighter", 100}, 10);
  // Gives the second boost call a frame time to add, so the zero below comes from the finished
  // flag and not from a world that has yet to run.
  world.Step(10);
  score->Player_Boost();
  score->Bullet_Destroyed(4);
  const Score_Data& data = Data();
  EXPECT_EQ(data.shotCount, 0);
  EXPECT_EQ(data.hitCount, 1);
  EXPECT_EQ(data.boostTime, 0.0f);
  EXPECT_TRUE(data.Kills_Dic.empty());
  EXPECT_EQ(score->Enemy_Count(), 0) << "the unit is gone all the same";
  EXPECT_TRUE(score->Hit_Bullet_List().empty());
}

TEST_F(Score_Manager_Test, Boost_Time_Adds_The_Scaled_Frame_Times) {
  Load();
  // Each step runs one frame of the given length and the boost call then adds that frame's time:
  // 0.25 + 0.3 + 0.125 = 0.675.
  for (double dt : {0.25, 0.3, 0.125}) {
    world.Step(1, dt);
    score->Player_Boost();
  }
  EXPECT_FLOAT_EQ(Data().boostTime, 0.675f);
}

TEST_F(Score_Manager_Test, Enemies_Register_Before_Their_First_Frame) {
  // Loads the world directly because the enemies must be part of the scene; the text and image
  // references stay unset. Nobody calls Set_Enemy here, so the count of 3 comes from the enemy
  // components themselves.
  world.Load([&](Scene& scene) {
    score = scene.Create_Object("Score_Manager").Add_Component<Score_Manager_CS>();
    for (const char* name : {"A", "B", "C"}) scene.Create_Object(name).Add_Component<NPC_ID_CS>();
  });
  world.Step(1);
  EXPECT_EQ(score->Enemy_Count(), 3);
}

struct Message_Case {
  const char* what;
  // A plain int rather than Unit_Type, so that the table can hold a kind without a colour of its
  // own, such as 7.
  int type;
  float distance;
  // A pointer to member, because the colours belong to a component that does not exist yet when
  // the table is built.
  Vec4 Score_Manager_CS::*tint;  // null: invisible
  const char* distText;
};

class Kill_Message_Test : public Score_Manager_Test, public ::testing::WithParamInterface<Message_Case> {};

TEST_P(Kill_Message_Test, Names_The_Kill_And_Its_Distance_In_The_Tint_Of_Its_Kind) {
  const Message_Case& c = GetParam();
  Load();
  score->Set_Enemy();
  score->Set_Enemy();
  // The first kill is at 5 m, so the message must be rewritten by the second, with the raised
  // count and the newest distance. That second kill also uses up both enemies, and finishing the
  // sortie must leave the message standing.
  score->Set_Score({static_cast<Unit_Type>(c.type), "Bomber", 300}, 5);
  score->Set_Score({static_cast<Unit_Type>(c.type), "Bomber", 300}, c.distance);
  EXPECT_EQ(score->messageText->text, "Bomber  x 2");
  EXPECT_EQ(score->messageDistText->text, c.distText);
  const Vec4 tint = c.tint ? score.Get()->*c.tint : Vec4(0, 0, 0, 0);
  for (const Vec4& shown : {score->messageText->color, score->messageDistText->color, score->messageImage->color})
    EXPECT_EQ(shown, tint);
  EXPECT_EQ(Data().Kills_Dic.find("Bomber")->second, 2) << "counted whatever its kind";
}

INSTANTIATE_TEST_SUITE_P(
    Score_Manager, Kill_Message_Test,
    ::testing::Values(Message_Case{"air", 0, 12.5f, &Score_Manager_CS::airColor, "12.5 m"},
                      Message_Case{"ground", 1, 0.05f, &Score_Manager_CS::groundColor, "0.1 m"},
                      Message_Case{"sea", 2, 12.45f, &Score_Manager_CS::seaColor, "12.5 m"},
                      Message_Case{"ace", 3, 399.96f, &Score_Manager_CS::airColor, "400.0 m"},
                      Message_Case{"unknown kind", 7, 80, nullptr, "80.0 m"}),
    test::Case_Named_By<&Message_Case::what>{});

struct Number_Case {
  double value;
  int decimals;
  const char* shown;
};

// Ties go away from zero, so 0.125 gives 0.13 and not the even 0.12. A float counts as the decimal
// it was written as: 12.45f is stored slightly below 12.45 and still gives 12.5. A value that
// rounds to zero loses its minus sign, and a carry may add a digit, as 9.96 becomes 10.0.
TEST(Fixed_Text, Rounds_Half_Away_From_Zero) {
  const Number_Case cases[] = {{0.125, 2, "0.13"}, {0.125f, 2, "0.13"}, {2.5, 0, "3"},     {-2.5, 0, "-3"},
                               {12.45f, 1, "12.5"}, {12.44f, 1, "12.4"}, {-0.04, 1, "0.0"}, {180, 2, "180.00"},
                               {0.005, 2, "0.01"}, {1e-9, 2, "0.00"},    {59.999, 2, "60.00"}, {12.25, 1, "12.3"},
                               {-12.25f, 1, "-12.3"}, {0.05f, 1, "0.1"}, {9.96, 1, "10.0"}, {99.95f, 1, "100.0"},
                               {0, 0, "0"},        {0, 2, "0.00"},      {-0.0, 1, "0.0"},   {0.5, 0, "1"}};
  for (const Number_Case& c : cases) EXPECT_EQ(Fixed_Text(c.value, c.decimals), c.shown) << c.value;
}

// Balances and counts are whole numbers and show every digit: nothing of a
// float's precision may creep into them, at the sizes a balance reaches.
TEST(Fixed_Text, Shows_Whole_Numbers_Exactly_At_Any_Size) {
  // The values sit around the limits of narrower types: 16777217 is the first whole number a float
  // cannot hold, 2147483647 is the largest 32-bit int, and 1e20 exceeds even a 64-bit integer.
  const Number_Case cases[] = {{4194303, 0, "4194303"},     {4194304, 0, "4194304"},      {4194305, 0, "4194305"},
                               {8388608, 0, "8388608"},     {9999999, 0, "9999999"},      {16777217, 0, "16777217"},
                               {1073741824, 0, "1073741824"}, {2147483647, 0, "2147483647"}, {-2147483648.0, 0, "-2147483648"},
                               {-9999999, 0, "-9999999"},   {9999999, 1, "9999999.0"},     {4194304.5f, 0, "4194305"},
                               {1e20, 0, "100000000000000000000"}};
  for (const Number_Case& c : cases) EXPECT_EQ(Fixed_Text(c.value, c.decimals), c.shown) << c.value;
}

TEST_F(Score_Manager_Test, The_Sortie_Ends_Completed_On_The_Last_Counted_Kill_And_Only_Once) {
  Load();
  world.Step();
  for (int i = 0; i < 3; ++i) score->Set_Enemy();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(score->Is_Ended());
    score->Set_Score({Unit_Type::Ground, "Gun", 50}, 100);
  }
  EXPECT_TRUE(score->Is_Completed());
  // The sortie has already ended, so a late kill, giving up and respawning must all be ignored:
  // kills stay at 3 and the result stays completed.
  score->Set_Score({Unit_Type::Ground, "Gun", 50}, 100);
  score->Give_Up();
  score->Respawn();
  EXPECT_EQ(Data().Kills_Dic.find("Gun")->second, 3);
  EXPECT_TRUE(score->Is_Completed());
  int notices = 0;
  // The comparison yields 0 or 1, so the sum is the number of matching lines. A second notice
  // would mean the ending ran twice.
  for (const std::string& line : world.Log_Lines()) notices += line == "Test_Scene: Mission Completed.";
  EXPECT_EQ(notices, 1);
}

// 1 s at 1/60 s is 60 frames, and 180 s ends on frame 10,800.
struct Countdown_Case {
  float limit;
  double dt;
  int frames;
  const char* limitShown;
};

// 1/60 has no exact binary form, so errors build up over 10,800 subtractions, yet the end may come
// neither a frame early nor late. The 1/64 case is exact: 96 / 64 = 1.5.
TEST_F(Score_Manager_Test, The_Countdown_Ends_The_Sortie_Completed_On_The_Frame_Its_Time_Runs_Out) {
  for (const Countdown_Case& c : {Countdown_Case{1, 1.0 / 60, 60, "1.00 sec"}, Countdown_Case{180, 1.0 / 60, 10800, "180.00 sec"},
                                  Countdown_Case{1.5f, 1.0 / 64, 96, "1.50 sec"}}) {
    Load(true, c.limit);
    world.Step(1, c.dt);  // the first frame's time counts too
    // Together with the single steps before and after, this makes exactly c.frames frames. One
    // frame before the end about 0.017 s is left, shown as 0.02, so the display must not read zero
    // yet.
    world.Step(c.frames - 2, c.dt);
    ASSERT_FALSE(score->Is_Ended()) << c.limit;
    EXPECT_NE(score->timeText->text, "0.00 sec");
    world.Step(1, c.dt);
    EXPECT_TRUE(score->Is_Completed()) << c.limit;
    EXPECT_EQ(score->timeText->text, "0.00 sec");
    EXPECT_EQ(score->messageText->text, "Time is up!");
    EXPECT_EQ(score->messageDistText->text, c.limitShown);
    EXPECT_EQ(score->messageText->color, Vec4(1, 235.0f / 255, 4.0f / 255, 1));
  }
}

TEST_F(Score_Manager_Test, The_Countdown_Stands_Still_While_Paused_And_While_The_Sortie_Is_Finished) {
  Load(true, 10);
  world.Step();
  EXPECT_TRUE(score->timeText->gameObject().Active_Self());
  world.Step(59);
  // Taken from the component instead of written as a number, so the check does not depend on the
  // default step length. The later comparison is exact: not even a fraction of a frame may pass
  // while the clock stands still.
  const double left = score->Time_Left();
  EXPECT_EQ(score->timeText->text, Fixed_Text(left, 2) + " sec");
  score->Pause(true);
  world.Step(120);
  score->Pause(false);
  score->Is_Finished = true;  // the continue window is open
  world.Step(120);
  EXPECT_EQ(score->Time_Left(), left);
  // Finished is not the same as ended: clearing the flag lets the countdown go on from where it
  // stopped.
  score->Is_Finished = false;
  world.Step();
  EXPECT_LT(score->Time_Left(), left);
}

TEST_F(Score_Manager_Test, Without_A_Time_Limit_The_Countdown_Is_Hidden) {
  Load();
  world.Step();
  EXPECT_FALSE(score->timeText->gameObject().Active_Self());
}

// Opened from the menu or straight away, a mission scene is the mission
// whose record the sortie's result goes to.
TEST_F(Score_Manager_Test, The_Mission_Scene_Becomes_The_Selected_Mission_And_Gets_Its_Record) {
  for (bool recordExists : {false, true}) {
    General_Settings_CS::Scene_Record_Dic.clear();
    if (recordExists) General_Settings_CS::Scene_Record_Dic["Mission_02"].Is_Locked = false;
    // Starts from a different mission, so the check below can tell that loading the scene changed
    // the selection.
    General_Settings_CS::Selected_Scene_Name = "Mission_01";
    Load(false, 180, "Mission_02");
    world.Step();
    EXPECT_EQ(General_Settings_CS::Selected_Scene_Name, "Mission_02");
    ASSERT_TRUE(General_Settings_CS::Scene_Record_Dic.contains("Mission_02"));
    // A newly added record starts locked, while the one unlocked above must stay unlocked;
    // overwriting it would lock the mission again.
    EXPECT_EQ(General_Settings_CS::Scene_Record_Dic.find("Mission_02")->second.Is_Locked, !recordExists)
        << "an existing record is kept as it is";
  }
  // The log spans both passes of the loop, so one line in total means the pass with an existing
  // record added nothing.
  int added = 0;
  for (const std::string& line : world.Log_Lines()) added += line == "Mission_02 is added into 'Scene_Record_Dic'.";
  EXPECT_EQ(added, 1) << "only when there was none";
}

}  // namespace
}  // namespace sortie::test
