// Every mission flown start to end by the bot pilot with the free aircraft,
// as a player would fly it: won within ten minutes of game time when it
// fights, failed when it dives into the sea and gives up. One fixed seed, so
// each run is the same run.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/runner/bot_sortie.h"
#include "app/runner/headless_runner.h"
#include "content/player/aircraft_list.h"
#include "content/scene_list.h"
#include "game/core/general_settings.h"
#include "game/player/player_spawner.h"
#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

using runner::Bot_Mode;
using runner::Bot_Sortie_Outcome;
using runner::Bot_Sortie_Plan;

constexpr uint32_t kSeed = 16;
const char* const kMissions[] = {"Mission_01", "Mission_02", "Mission_03"};

int Free_Aircraft() {
  const auto& list = content::Aircraft_List()->playerData;
  int cheapest = 0;
  for (size_t i = 1; i < list.size(); ++i)
    if (list[i].Cost < list[size_t(cheapest)].Cost) cheapest = int(i);
  return cheapest;
}

class Bot_Sortie_Test : public testing::TestWithParam<const char*> {
 protected:
  Bot_Sortie_Outcome Fly(Bot_Mode mode, double maxSeconds = 600) {
    content::Register_Scenes();
    Random::Seed(kSeed);
    Bot_Sortie_Plan plan;
    plan.mission = GetParam();
    plan.aircraftIndex = Free_Aircraft();
    plan.mode = mode;
    plan.maxSeconds = maxSeconds;
    plan.afterFrame = [this](const runner::Bot_Pilot&) {
      const Ref<Transform>& aircraft = Player_Spawner_CS::Player_Transform;
      if (aircraft && aircraft->gameObject().Compare_Tag("Finish") && !firstLossAt) firstLossAt = aircraft->Position();
    };
    return runner::Fly_Bot_Sortie(plan);
  }

  Test_World world;
  std::optional<Vec3> firstLossAt;  // where the first aircraft went down
};

TEST_P(Bot_Sortie_Test, The_Free_Aircraft_Fights_It_Out_And_Wins_Within_Ten_Minutes) {
  ASSERT_EQ(content::Aircraft_List()->playerData[size_t(Free_Aircraft())].Cost, 0);
  const Bot_Sortie_Outcome outcome = Fly(Bot_Mode::Hunt);
  EXPECT_TRUE(outcome.ended) << "still flying after " << outcome.seconds << " s";
  EXPECT_TRUE(outcome.completed);
  EXPECT_TRUE(outcome.cleared) << "the record counts it cleared";
  EXPECT_LE(outcome.seconds, 600);
  EXPECT_GT(outcome.sortiePoints, 0);
  const auto record = General_Settings_CS::Scene_Record_Dic.find(GetParam());
  ASSERT_NE(record, General_Settings_CS::Scene_Record_Dic.end());
  EXPECT_TRUE(record->second.Is_Cleared);
  EXPECT_TRUE(world.Error_Lines().empty());
}

TEST_P(Bot_Sortie_Test, Diving_Into_The_Sea_And_Giving_Up_Fails_The_Mission) {
  const Bot_Sortie_Outcome outcome = Fly(Bot_Mode::Dive, 60);
  ASSERT_TRUE(outcome.ended) << "still flying after " << outcome.seconds << " s";
  EXPECT_FALSE(outcome.completed);
  EXPECT_FALSE(outcome.cleared);
  EXPECT_EQ(outcome.aircraftLost, 1) << "given up at the first loss";
  ASSERT_TRUE(firstLossAt);
  EXPECT_LT(firstLossAt->y, 10.0f) << "lost at the surface (the wings reach it first), not to a gun";
  ASSERT_EQ(outcome.lossCauses.size(), 1u);
  EXPECT_EQ(outcome.lossCauses[0], Loss_Cause::Sea);
  EXPECT_EQ(outcome.sortiePoints, 0);
  const auto record = General_Settings_CS::Scene_Record_Dic.find(GetParam());
  EXPECT_TRUE(record == General_Settings_CS::Scene_Record_Dic.end() || !record->second.Is_Cleared);
  EXPECT_TRUE(world.Error_Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Missions, Bot_Sortie_Test, testing::ValuesIn(kMissions),
                         [](const auto& info) { return std::string(info.param); });

// The same seed flies the same sortie: the figures of the balance table can
// be measured again.
TEST(Bot_Sortie, Flies_The_Same_Sortie_From_The_Same_Seed) {
  Bot_Sortie_Outcome runs[2];
  for (Bot_Sortie_Outcome& run : runs) {
    Test_World world;
    content::Register_Scenes();
    Random::Seed(kSeed);
    Bot_Sortie_Plan plan;
    plan.mission = "Mission_03";
    plan.aircraftIndex = Free_Aircraft();
    plan.maxSeconds = 120;
    run = runner::Fly_Bot_Sortie(plan);
  }
  EXPECT_EQ(runs[0].seconds, runs[1].seconds);
  EXPECT_EQ(runs[0].sortiePoints, runs[1].sortiePoints);
  EXPECT_EQ(runs[0].aircraftLost, runs[1].aircraftLost);
  EXPECT_GT(runs[0].sortiePoints, 0) << "two minutes of the air battle shoot something down";
}

// The runner's --bot option flies the same pilot from the command line: a
// dive into the sea, given up, read back from the trace.
TEST(Bot_Sortie, The_Runner_Flies_The_Bot_When_Asked) {
  Test_World world;
  content::Register_Scenes();
  const std::string trace = testing::TempDir() + "bot_dive_trace.jsonl";
  runner::Runner_Options options;
  options.scene = "Mission_01";
  options.bot = "dive";
  options.seconds = 25;
  options.traceFile = trace;
  testing::internal::CaptureStdout();
  ASSERT_EQ(runner::Run_Headless(options), 0);
  testing::internal::GetCapturedStdout();
  std::ifstream lines(trace);
  nlohmann::json last;
  std::string lossCause;
  for (std::string line; std::getline(lines, line);) {
    last = nlohmann::json::parse(line);
    // The player field goes with the aircraft; the score keeps the cause.
    if (last["score"].is_object() && last["score"]["lossCause"].is_string() && lossCause.empty())
      lossCause = last["score"]["lossCause"];
  }
  EXPECT_EQ(lossCause, "sea");
  ASSERT_TRUE(last["result"].is_object());
  EXPECT_EQ(last["result"]["isCompleted"], false) << "given up";
  EXPECT_TRUE(world.Error_Lines().empty());
}

// The three-star mission is the hardest: the free aircraft, flown the same
// way, loses more aircraft there than in either of the others. Summed over
// two seeds, so one lucky or unlucky sortie does not decide it.
TEST(Bot_Sortie, The_Three_Star_Mission_Costs_The_Free_Aircraft_The_Most_Aircraft) {
  std::map<std::string, int> lost;
  for (const uint32_t seed : {1u, 2u}) {
    for (const char* mission : kMissions) {
      Test_World world;
      content::Register_Scenes();
      Random::Seed(seed);
      Bot_Sortie_Plan plan;
      plan.mission = mission;
      plan.aircraftIndex = Free_Aircraft();
      const Bot_Sortie_Outcome outcome = runner::Fly_Bot_Sortie(plan);
      EXPECT_TRUE(outcome.completed) << mission << ", seed " << seed;
      lost[mission] += outcome.aircraftLost;
    }
  }
  EXPECT_GT(lost["Mission_03"], lost["Mission_01"]);
  EXPECT_GT(lost["Mission_03"], lost["Mission_02"]);
}

}  // namespace
}  // namespace sortie::test
