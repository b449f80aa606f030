// A mission file of a player's own, given with --mission: flown headless
// under its own name with its record kept under that name, and refused with
// the loader's line (or the option's fault) when it cannot be flown.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/headless_runner.h"
#include "app/runner/mission_option.h"
#include "content/scene_list.h"
#include "game/core/general_settings.h"
#include "platform/scene/scene_manager.h"
#include "support/test_world.h"

namespace sortie::runner {
namespace {

using json = nlohmann::json;

// The campaign's first mission renamed: a file a player may have started from.
std::string Write_Player_Mission(const std::string& file, const std::string& name, bool broken = false) {
  std::ifstream in(SORTIE_SOURCE_DIR "/data/missions/01_breakwater.json");
  json mission = json::parse(in);
  mission["name"] = name;
  mission["unlockedBy"] = "Mission_02";
  if (broken) mission["units"][1]["unit"] = "zeppelin";
  const std::string path = testing::TempDir() + file;
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is handed out.
  std::ofstream(path) << mission.dump(2);
  return path;
}

// Parses each line and keeps the last, so a malformed line anywhere throws. An absent or empty
// trace gives null, which callers rule out with is_object.
json Last_Frame(const std::string& trace) {
  std::ifstream lines(trace);
  json last;
  for (std::string line; std::getline(lines, line);) last = json::parse(line);
  return last;
}

TEST(Mission_Option, A_Player_Mission_Is_Flown_Headless_Under_Its_Own_Name) {
  test::Test_World world;
  // The game's own scenes must be registered first: a player's mission is checked against their
  // names, and Mission_01 is flown below for comparison.
  content::Register_Scenes();
  const std::string file = Write_Player_Mission("my_mission.json", "My_Mission");
  const std::string trace = testing::TempDir() + "my_mission_trace.jsonl";
  // Taking the option loads the file, registers its scene and rewrites the command line:
  // "--mission FILE" is removed, the other arguments keep their order, and "--scene My_Mission" is
  // added at the end.
  const Mission_Option taken = Take_Mission_Option({"--seconds", "3", "--mission", file, "--trace", trace});
  ASSERT_EQ(taken.error, "");
  EXPECT_EQ(taken.args, (std::vector<std::string>{"--seconds", "3", "--trace", trace, "--scene", "My_Mission"}));
  EXPECT_TRUE(Scene_Manager::Has("My_Mission"));

  testing::internal::CaptureStdout();
  // The runner sees only the rewritten arguments, so it finds the mission by the scene name
  // registered above.
  EXPECT_EQ(Run_Headless_Command(taken.args), 0);
  const std::string summary = testing::internal::GetCapturedStdout();
  EXPECT_NE(summary.find("scene 'My_Mission'"), std::string::npos) << summary;
  const json last = Last_Frame(trace);
  ASSERT_TRUE(last.is_object());
  EXPECT_EQ(last["scene"], "My_Mission");
  EXPECT_EQ(General_Settings_CS::Selected_Scene_Name, "My_Mission");
  EXPECT_NE(General_Settings_CS::Scene_Record_Dic.find("My_Mission"), General_Settings_CS::Scene_Record_Dic.end())
      << "a record of its own";

  // The same units in the same places as the campaign mission it copies.
  const std::string campaignTrace = testing::TempDir() + "campaign_mission_trace.jsonl";
  testing::internal::CaptureStdout();
  // Same length and again no --seed, so both runs start alike. Only the enemies are compared, as
  // the scene names must differ.
  EXPECT_EQ(Run_Headless_Command({"--seconds", "3", "--trace", campaignTrace, "--scene", "Mission_01"}), 0);
  testing::internal::GetCapturedStdout();
  const json campaign = Last_Frame(campaignTrace);
  ASSERT_TRUE(campaign.is_object());
  // Two empty lists would be equal too, so the comparison needs this check before it.
  EXPECT_FALSE(last["enemies"].empty());
  EXPECT_EQ(last["enemies"], campaign["enemies"]);
  EXPECT_TRUE(world.Error_Lines().empty());
}

TEST(Mission_Option, Refuses_A_File_Or_A_Command_Line_It_Cannot_Fly) {
  test::Test_World world;
  content::Register_Scenes();
  // Three files: one that does not load, one that loads but takes a campaign name, and one with no
  // fault, so that in its cases only the command line can be to blame.
  const std::string broken = Write_Player_Mission("broken_mission.json", "Broken_One", true);
  const std::string taken = Write_Player_Mission("taken_name.json", "Mission_01");
  const std::string good = Write_Player_Mission("good_mission.json", "Good_One");
  // An option after --mission is not taken for a file name, and the good file is refused when
  // given twice or together with --scene.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--mission", broken}, broken + ": /units/1/unit: unknown unit 'zeppelin' (base units: fighter)"},
      {{"--mission", taken}, taken + ": /name: 'Mission_01' is already a scene of the game"},
      {{"--mission", testing::TempDir() + "no_such.json"}, testing::TempDir() + "no_such.json: cannot be read"},
      {{"--mission"}, "--mission needs a mission file"},
      {{"--mission", "--seconds", "3"}, "--mission needs a mission file"},
      {{"--mission", good, "--mission", good}, "give --mission once"},
      {{"--scene", "Menu", "--mission", good}, "give --scene or --mission, not both"},
  };
  for (const auto& c : cases) {
    const Mission_Option refused = Take_Mission_Option(c.args);
    // rfind from position 0 asks whether the message begins with the expected text; it may go on
    // after that.
    EXPECT_EQ(refused.error.rfind(c.error, 0), 0u) << refused.error;
    EXPECT_TRUE(refused.args.empty());
  }
  EXPECT_FALSE(Scene_Manager::Has("Broken_One"));
  EXPECT_FALSE(Scene_Manager::Has("Good_One")) << "a refused command line registers nothing";
  // The whole list must come back equal, with nothing added, removed or moved.
  const std::vector<std::string> plain = {"--scene", "Menu", "--seconds", "1"};
  EXPECT_EQ(Take_Mission_Option(plain).args, plain) << "no --mission: the command line as it was";
}

}  // namespace
}  // namespace sortie::runner
