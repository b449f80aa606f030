// The menu as authored: the game goes from the loading scene to the menu,
// and clicks by name take a new player into the first mission.
#include "content/scenes/menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/headless_runner.h"
#include "content/scene_list.h"
#include "content/scenes/mission_01.h"
#include "game/core/general_settings.h"
#include "game/menu/scoreboard.h"
#include "game/mission/mission_finished.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage_location.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace sortie {
namespace {

TEST(Menu_Scene_Test, Clicks_Lead_From_Loading_Through_The_Menu_Into_The_First_Mission) {
  test::Test_World world;
  content::Register_Scenes();
  ASSERT_EQ(Scene_Manager::Build_List().at(1), "Menu");
  Storage_Location::Set_Store_Opener([](const std::string&) { return std::make_unique<Memory_Store>(); });
  const std::string input = testing::TempDir() + "menu_flow.jsonl";
  std::ofstream(input) << R"({"t": 0.5, "click": "Right_Arrow_Button"})" "\n"
                       R"({"t": 0.6, "click": "Select_Button"})" "\n"  // Mission_02 is locked
                       R"({"t": 0.7, "click": "Left_Arrow_Button"})" "\n"
                       R"({"t": 0.8, "click": "Select_Button"})" "\n"
                       R"({"t": 1.0, "click": "Select_Button"})" "\n"
                       R"({"t": 1.2, "click": "Play_Button"})" "\n";
  const std::string trace = testing::TempDir() + "menu_flow_trace.jsonl";
  runner::Runner_Options options;
  options.seconds = 2.5;  // Play opens the mission behind a one-second fade-out
  options.inputFile = input;
  options.traceFile = trace;
  testing::internal::CaptureStdout();
  EXPECT_EQ(runner::Run_Headless(options), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Mission_01");
  EXPECT_EQ(General_Settings_CS::Selected_Player_Name, "Swallow") << "the only aircraft a new player can pay for";

  std::ifstream lines(trace);
  std::vector<std::string> panels;
  for (std::string line; std::getline(lines, line);) {
    const auto frame = nlohmann::json::parse(line);
    if (!frame.contains("menu") || frame["menu"].is_null() || frame["menu"]["panel"].is_null()) continue;
    const std::string panel = frame["menu"]["panel"];
    if (panels.empty() || panels.back() != panel) panels.push_back(panel);
  }
  EXPECT_EQ(panels, (std::vector<std::string>{"missions", "aircraft", "start"}));
  EXPECT_TRUE(world.Error_Lines().empty());
}

// The object of that name in the scene, shown or not.
const Game_Object* Named(const Scene& scene, std::string_view name) {
  std::vector<const Game_Object*> open;
  for (const Game_Object* root : scene.Root_Objects()) open.push_back(root);
  while (!open.empty()) {
    const Game_Object* o = open.back();
    open.pop_back();
    if (o->name == name) return o;
    for (const Transform* child : o->transform.Children()) open.push_back(&child->gameObject());
  }
  return nullptr;
}

Vec4 Panel_Colour(const Scene& scene, const char* name) {
  const Game_Object* panel = Named(scene, name);
  if (!panel || !panel->Get_Component<Image>()) {
    ADD_FAILURE() << "no panel " << name;
    return Vec4(0);
  }
  return panel->Get_Component<Image>()->color;
}

// The records board is one of the game's windows: the same panel as the
// options over the menu, and the same gold as the result of a completed
// mission.
TEST(Menu_Scene_Test, The_Records_Board_Wears_The_Windows_Colours) {
  test::Test_World world;
  General_Settings_CS::Selected_Scene_Name = "Mission_01";
  world.Load(content::Build_Menu, "Menu");
  world.Step();
  Menu_Scoreboard_CS& board = *world.scene().Find_Object_Of_Type<Menu_Scoreboard_CS>();
  board.Open_Scoreboard();
  EXPECT_EQ(Panel_Colour(world.scene(), "Scoreboard_Panel"), Panel_Colour(world.scene(), "Option_Panel"))
      << "a mission not yet cleared";
  board.Close_Button_Pressed();
  world.Step(30);
  Scene_Record& record = General_Settings_CS::Find_Or_Add_Scene_Record("Mission_01");
  record.Is_Cleared = record.Is_Completed = true;
  board.Open_Scoreboard();
  const Vec4 completed = Panel_Colour(world.scene(), "Scoreboard_Panel");

  world.Load(content::Build_Mission_01, "Mission_01");
  world.Step();
  ASSERT_TRUE(Mission_Finished_CS::Instance);
  EXPECT_EQ(completed, Mission_Finished_CS::Instance->completedBgColor) << "a completed mission";
}

}  // namespace
}  // namespace sortie
