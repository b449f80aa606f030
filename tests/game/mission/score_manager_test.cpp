#include "game/mission/score_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/general_settings.h"
#include "game/enemy/npc_id.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

class Score_Manager_Test : public ::testing::Test {
 protected:
  void Load(bool useTimeLimit = false) {
    world.Load([&](Scene& scene) {
      auto& made = scene.Create_Object("Score_Manager").Add_Component<Score_Manager_CS>();
      made.useTimeLimit = useTimeLimit;
      score = made;
    });
  }
  const Score_Data& Data() { return score->Current_Score_Data(); }

  Test_World world;
  Ref<Score_Manager_CS> score;
};

TEST_F(Score_Manager_Test, The_Hit_Rate_Is_Zero_Before_The_First_Salvo) {
  Load();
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
  int bornFrame;
};
struct Hit_Rule_Case {
  const char* what;
  std::vector<Event> events;
  int expectedHits;
  std::vector<int> expectedOpen;
};

class Hit_Rule_Test : public Score_Manager_Test, public ::testing::WithParamInterface<Hit_Rule_Case> {};

TEST_P(Hit_Rule_Test, Hits_Of_One_Salvo_Count_Alternately) {
  const Hit_Rule_Case& c = GetParam();
  Load();
  for (const Event& e : c.events) {
    if (e.kind == 'H') score->Bullet_Hit(e.bornFrame);
    if (e.kind == 'D') score->Bullet_Destroyed(e.bornFrame);
  }
  EXPECT_EQ(Data().hitCount, c.expectedHits) << c.what;
  EXPECT_EQ(score->Hit_Bullet_List(), c.expectedOpen) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Score_Manager, Hit_Rule_Test,
    ::testing::Values(Hit_Rule_Case{"one hit", {{'H', 7}}, 1, {7}},
                      Hit_Rule_Case{"two guns, both hit", {{'H', 7}, {'H', 7}}, 1, {}},
                      Hit_Rule_Case{"four guns, all hit", {{'H', 7}, {'H', 7}, {'H', 7}, {'H', 7}}, 2, {}},
                      Hit_Rule_Case{"three hits", {{'H', 7}, {'H', 7}, {'H', 7}}, 2, {7}},
                      Hit_Rule_Case{"two salvos", {{'H', 7}, {'H', 9}}, 2, {7, 9}},
                      Hit_Rule_Case{"a bullet ends between two hits", {{'H', 7}, {'D', 7}, {'H', 7}}, 2, {7}},
                      Hit_Rule_Case{"ends of unhit salvos change nothing", {{'D', 3}, {'H', 7}, {'D', 3}}, 1, {7}},
                      Hit_Rule_Case{"only one entry goes per end", {{'H', 7}, {'H', 9}, {'D', 7}}, 2, {9}}),
    test::Case_Named_By<&Hit_Rule_Case::what>{});

TEST_F(Score_Manager_Test, A_Hit_Marks_Reticle_And_Radar_Use_Once_And_For_Good) {
  Load();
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
  score->Bullet_Hit(1);
  options.Enable_Radar = false;
  score->Bullet_Hit(2);
  EXPECT_EQ(Data().reticleUsageCount, 1);
  EXPECT_EQ(Data().radarUsageCount, 1);
}

TEST_F(Score_Manager_Test, Kills_Are_Grouped_By_Name_With_The_Points_Of_The_First) {
  Load();
  score->Set_Score({Unit_Type::Air, "Fighter", 100}, 120.5f);
  score->Set_Score({Unit_Type::Ground, "Artillery", 300}, 80);
  score->Set_Score({Unit_Type::Air, "Fighter", 999}, 240);
  score->Set_Score({Unit_Type::Air, "Fighter", 1}, 60);
  const Score_Data& data = Data();
  ASSERT_EQ(data.Kills_Dic.size(), 2u);
  EXPECT_EQ(data.Kills_Dic.begin()->first, "Fighter");
  EXPECT_EQ(data.Points_Dic.begin()->first, "Fighter");
  EXPECT_EQ(data.Kills_Dic.find("Fighter")->second, 3);
  EXPECT_EQ(data.Points_Dic.find("Fighter")->second, 100);
  EXPECT_EQ(data.Kills_Dic.find("Artillery")->second, 1);
  EXPECT_EQ(data.Points_Dic.find("Artillery")->second, 300);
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
  world.Step(10);
  score->Player_Boost();
  score->Bullet_Destroyed(4);
  const Score_Data& data = Data();
  EXPECT_EQ(data.shotCount, 0);
  EXPECT_EQ(data.hitCount, 1);
  EXPECT_EQ(data.boostTime, 0.0f);
  EXPECT_TRUE(data.Kills_Dic.empty());
  EXPECT_EQ(score->Enemy_Count(), 1);
  EXPECT_TRUE(score->Hit_Bullet_List().empty());
}

TEST_F(Score_Manager_Test, Boost_Time_Adds_The_Scaled_Frame_Times) {
  Load();
  for (double dt : {0.25, 0.3, 0.125}) {
    world.Step(1, dt);
    score->Player_Boost();
  }
  EXPECT_FLOAT_EQ(Data().boostTime, 0.675f);
}

TEST_F(Score_Manager_Test, Enemies_Register_Before_Their_First_Frame) {
  world.Load([&](Scene& scene) {
    score = scene.Create_Object("Score_Manager").Add_Component<Score_Manager_CS>();
    for (const char* name : {"A", "B", "C"}) scene.Create_Object(name).Add_Component<NPC_ID_CS>();
  });
  world.Step(1);
  EXPECT_EQ(score->Enemy_Count(), 3);
}

}  // namespace
}  // namespace sortie::test
