// The "mission" trace field: what the campaign's files say about the mission
// flown, the HUD's objective line as shown in the player's language, the
// level the sortie counts at, and no field at all outside a mission.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/runner/game_trace_fields.h"
#include "app/runner/trace_fields.h"
#include "content/scenes/flight_training.h"
#include "content/scenes/menu.h"
#include "content/scenes/mission_list.h"
#include "game/core/difficulty.h"
#include "game/core/general_settings.h"
#include "platform/object/game_object.h"
#include "platform/system/device.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/test_world.h"

namespace sortie::test {
namespace {

using Json = nlohmann::ordered_json;

// The trace fields live in a static registry, so each test fills it in SetUp and empties it in
// TearDown; otherwise its fields would carry over into the next test.
class Game_Trace_Mission : public testing::Test {
 protected:
  void SetUp() override {
    runner::Trace_Fields::Clear();
    runner::Register_Game_Trace_Fields();
  }
  void TearDown() override { runner::Trace_Fields::Clear(); }
  // Builds one trace line from the registered fields without a runner. It reads the world as it is
  // at the call, so step first and call again after a change.
  Json Line() {
    Json line;
    runner::Trace_Fields::Write(line);
    return line;
  }
  Test_World world;
};

// One mission flown and what its field should say. The first member becomes the test's name;
// scene, language and level are the inputs, and the rest are expected values.
struct Mission_Case {
  const char* what;
  const char* scene;
  bool japanese;
  Difficulty level;
  const char* file;
  const char* objective;
  const char* objectiveText;
  const char* difficulty;
};

class Mission_Field_Test : public Game_Trace_Mission, public testing::WithParamInterface<Mission_Case> {};

TEST_P(Mission_Field_Test, Names_The_File_The_Objective_And_The_Level) {
  const Mission_Case& c = GetParam();
  // Language and level are set before the load, so the scene is built and its first frames run
  // with them.
  Device::Override_Language(c.japanese ? System_Language::Japanese : System_Language::English);
  General_Settings_CS::Current_Option_Data.Difficulty_Index = int(c.level);
  world.Load(content::Campaign_Mission_Builder(c.scene), c.scene);
  world.Step(2);
  // On this temporary, operator[] adds a null for a key that is not there, so a missing field
  // fails the is_object check instead of crashing.
  const Json mission = Line()["mission"];
  ASSERT_TRUE(mission.is_object()) << mission.dump();
  EXPECT_EQ(mission["file"], c.file);
  EXPECT_EQ(mission["objective"], c.objective);
  EXPECT_EQ(mission["objectiveText"], c.objectiveText);
  // The same text is compared with the HUD's own Text component, so the trace cannot agree with
  // the table while the player sees another line.
  EXPECT_EQ(mission["objectiveText"], world.scene().Find("Objective_Text")->Get_Component<Text>()->text)
      << "the line the HUD shows";
  EXPECT_EQ(mission["sky"], "day");
  EXPECT_EQ(mission["weather"], "clear");
  EXPECT_EQ(mission["difficulty"], c.difficulty);

  const content::Mission_File* file = content::Find_Campaign_Mission(c.scene);
  ASSERT_TRUE(file);
  // Only a score attack has a target. For the other kind the key is still there with a null value:
  // mission is const, and reading a key absent from a const object is not allowed.
  if (file->objective == content::Objective_Kind::Score_Attack) {
    EXPECT_EQ(mission["targetScore"], file->data.Target_Score);
    EXPECT_GT(mission["targetScore"].get<int>(), 0);
  } else {
    EXPECT_TRUE(mission["targetScore"].is_null()) << mission.dump();
  }
}

// Between them the two cases cover both objective branches, both languages and two levels.
INSTANTIATE_TEST_SUITE_P(
    Campaign, Mission_Field_Test,
    testing::Values(Mission_Case{"first_mission_at_normal", "Mission_01", false, Difficulty::Normal,
                                 "01_breakwater.json", "destroy_all", "Destroy every enemy", "normal"},
                    Mission_Case{"second_mission_hard_in_japanese", "Mission_02", true, Difficulty::Hard,
                                 "02_firestorm.json", "score_attack", "時間切れまでに700点を獲得せよ", "hard"}),
    Case_Named_By<&Mission_Case::what>{});

// Lowered during the sortie, the level stays at the easiest one flown, as
// the result will count it; the options field keeps the level in force.
TEST_F(Game_Trace_Mission, Keeps_The_Easiest_Level_Flown) {
  // A reference to the static settings, so each change below is in force at once.
  Option_Data& options = General_Settings_CS::Current_Option_Data;
  options.Difficulty_Index = int(Difficulty::Hard);
  world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
  // Each level is held for five frames, so the mission has seen it before it changes. Hard, Easy,
  // Hard must give "easy" for the mission but "hard" for the options.
  world.Step(5);
  options.Difficulty_Index = int(Difficulty::Easy);
  world.Step(5);
  options.Difficulty_Index = int(Difficulty::Hard);
  world.Step(5);
  const Json line = Line();
  EXPECT_EQ(line["mission"]["difficulty"], "easy");
  EXPECT_EQ(line["options"]["difficulty"], "hard");
}

TEST_F(Game_Trace_Mission, Is_Left_Out_Of_Scenes_That_Are_Not_Missions) {
  const std::pair<const char*, void (*)(Scene&)> scenes[] = {{"Menu", content::Build_Menu},
                                                             {"Flight_Training", content::Build_Flight_Training}};
  for (const auto& [name, build] : scenes) {
    world.Load(build, name);
    world.Step(2);
    const Json line = Line();
    EXPECT_FALSE(line.contains("mission")) << name;
    // Shows that a line was really written; without this an empty registry would pass the check
    // above.
    EXPECT_TRUE(line.contains("options")) << name << ": the other fields are written";
  }
}

}  // namespace
}  // namespace sortie::test
