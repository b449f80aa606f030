#include "game/player/player_spawner.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "game/core/general_settings.h"
#include "game/core/player_data.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie {
namespace {

class Player_Spawner_Test : public testing::Test {
 protected:
  Player_Spawner_CS& Load_Spawner(bool withAircraft = true) {
    world.Load([withAircraft](Scene& s) {
      auto& spawner = s.Create_Object("Player_Spawner").Add_Component<Player_Spawner_CS>();
      if (!withAircraft) return;
      auto aircraft = std::make_shared<Player_Data_Base>();
      for (int cost : {0, 150, 400, 250}) {
        Player_Data data;
        data.Cost = cost;
        aircraft->playerData.push_back(data);
      }
      spawner.playerDataBase = aircraft;
    });
    return *world.scene().Find_Object_Of_Type<Player_Spawner_CS>();
  }
  static int& Points() { return General_Settings_CS::Current_Score_Record.Total_Points; }

  test::Test_World world;
};

TEST_F(Player_Spawner_Test, Takes_The_Instance_Slot_On_Creation_And_Loses_It_With_Its_Scene) {
  auto& spawner = Load_Spawner();
  EXPECT_EQ(Player_Spawner_CS::Instance.Get(), &spawner);
  EXPECT_FALSE(Player_Spawner_CS::Player_Transform);
  world.Add_Scene("Menu", [](Scene&) {});
  Scene_Manager::Load_Scene("Menu");
  world.Step();
  EXPECT_FALSE(Player_Spawner_CS::Instance);
}

struct Refund_Case {
  int selected;
  int pointsBefore;
  int pointsAfter;
};

class Return_Cost_Test : public Player_Spawner_Test, public testing::WithParamInterface<Refund_Case> {};

TEST_P(Return_Cost_Test, Adds_The_Cost_Of_The_Selected_Aircraft_Without_An_Upper_Clamp) {
  auto& spawner = Load_Spawner();
  General_Settings_CS::Selected_Player_Index = GetParam().selected;
  Points() = GetParam().pointsBefore;
  spawner.Return_Cost();
  EXPECT_EQ(Points(), GetParam().pointsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, Return_Cost_Test,
                         testing::Values(Refund_Case{0, 500, 500}, Refund_Case{1, 0, 150}, Refund_Case{2, 100, 500},
                                         Refund_Case{3, 9999900, 10000150},
                                         Refund_Case{2, std::numeric_limits<int>::max() - 10,
                                                     std::numeric_limits<int>::max()}),
                         [](const auto& info) {
                           return "aircraft_" + std::to_string(info.param.selected) + "_from_" +
                                  std::to_string(info.param.pointsBefore);
                         });

TEST_F(Player_Spawner_Test, A_Scene_Gives_The_Cost_Back_Only_Once) {
  auto& spawner = Load_Spawner();
  General_Settings_CS::Selected_Player_Index = 2;
  spawner.Return_Cost();
  spawner.Return_Cost();
  EXPECT_EQ(Points(), 400);
}

struct Broken_Case {
  bool withAircraft;
  int selected;
};

class Return_Cost_Misconfigured_Test : public Player_Spawner_Test, public testing::WithParamInterface<Broken_Case> {};

TEST_P(Return_Cost_Misconfigured_Test, Without_That_Aircraft_Nothing_Is_Returned_And_It_Is_Reported) {
  world.Expect_Errors();
  auto& spawner = Load_Spawner(GetParam().withAircraft);
  General_Settings_CS::Selected_Player_Index = GetParam().selected;
  Points() = 700;
  spawner.Return_Cost();
  EXPECT_EQ(Points(), 700);
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("playerDataBase"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, Return_Cost_Misconfigured_Test,
                         testing::Values(Broken_Case{false, 0}, Broken_Case{true, 4}, Broken_Case{true, -1}),
                         [](const auto& info) {
                           if (!info.param.withAircraft) return std::string("no_aircraft_data");
                           const int i = info.param.selected;
                           return i < 0 ? "index_minus_" + std::to_string(-i) : "index_" + std::to_string(i);
                         });

}  // namespace
}  // namespace sortie
