// The menu as authored: the game goes from the loading scene to the menu,
// and clicks by name take a new player into the first mission.
#include "content/scenes/menu.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/headless_runner.h"
#include "content/player/aircraft_list.h"
#include "content/scene_list.h"
#include "content/scenes/mission_list.h"
#include "game/core/data_save_manager.h"
#include "game/core/saved_data.h"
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

// Runs the whole game headless on a script of timed clicks, then checks where it ended and which
// menu panels the trace passed through. The scenes and the store opener have to be in place before
// the run, because the run itself opens the first scene and reads the save. The end state comes
// from statics that outlive the run, the path from the trace file.
TEST(Menu_Scene_Test, Clicks_Lead_From_Loading_Through_The_Menu_Into_The_First_Mission) {
  test::Test_World world;
  content::Register_Scenes();
  ASSERT_EQ(Scene_Manager::Build_List().at(1), "Menu");
  // An empty store stands for a new player: no saved points and no unlocked missions.
  Storage_Location::Set_Store_Opener([](const std::string&) { return std::make_unique<Memory_Store>(); });
  const std::string input = testing::TempDir() + "menu_flow.jsonl";
  // The click at 0.6 s must do nothing. The arrow at 0.7 s pages back, and the next two Selects
  // take the mission and then the aircraft.
  std::ofstream(input) << R"({"t": 0.5, "click": "Right_Arrow_Button"})" "\n"
                       R"({"t": 0.6, "click": "Select_Button"})" "\n"  // Mission_02 is locked
                       R"({"t": 0.7, "click": "Left_Arrow_Button"})" "\n"
                       R"({"t": 0.8, "click": "Select_Button"})" "\n"
                       R"({"t": 1.0, "click": "Select_Button"})" "\n"
                       R"({"t": 1.2, "click": "Play_Button"})" "\n";
  const std::string trace = testing::TempDir() + "menu_flow_trace.jsonl";
  runner::Runner_Options options;
  // The click at 1.2 s plus the fade ends near 2.2 s, which leaves about 0.3 s to spare.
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
    // Frames outside the menu have no panel to read, and a const json must not be indexed by a
    // missing key, so contains comes first.
    if (!frame.contains("menu") || frame["menu"].is_null() || frame["menu"]["panel"].is_null()) continue;
    const std::string panel = frame["menu"]["panel"];
    // Keeps changes only, so a panel shown for many frames counts once, while a step back would
    // add an entry.
    if (panels.empty() || panels.back() != panel) panels.push_back(panel);
  }
  EXPECT_EQ(panels, (std::vector<std::string>{"missions", "aircraft", "start"}));
  EXPECT_TRUE(world.Error_Lines().empty());
}

// The loading scene opens the menu at the end of its first frame, before any
// of the menu's windows has closed itself: the trace of that frame and a
// click in the menu's first frame must see only what the player will see.
TEST(Menu_Scene_Test, Its_Closed_Windows_Are_Neither_Listed_Nor_Clickable_When_It_Arrives) {
  test::Test_World world;
  content::Register_Scenes();
  Storage_Location::Set_Store_Opener([](const std::string&) { return std::make_unique<Memory_Store>(); });
  const std::string input = testing::TempDir() + "menu_first_frame.jsonl";
  std::ofstream(input) << R"({"frame": 2, "click": "Play_Button"})" "\n";
  const std::string trace = testing::TempDir() + "menu_first_frame_trace.jsonl";
  runner::Runner_Options options;
  options.frames = 90;  // long enough for a mission's fade to have begun
  options.inputFile = input;
  options.traceFile = trace;
  testing::internal::CaptureStdout();
  EXPECT_EQ(runner::Run_Headless(options), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Menu") << "the hidden start dialog's Play was pressed";

  std::ifstream lines(trace);
  std::vector<nlohmann::json> frames;
  for (std::string line; std::getline(lines, line);) frames.push_back(nlohmann::json::parse(line));
  ASSERT_GE(frames.size(), 3u);
  for (int i : {0, 1, 2}) {
    const nlohmann::json& ui = frames[size_t(i)]["ui"];
    if (ui.is_null()) continue;
    for (const auto& button : ui["buttons"])
      for (const char* hidden : {"Play_Button", "Close_Button", "Warning_Button"})
        EXPECT_NE(button["name"], hidden) << "frame " << frames[size_t(i)]["frame"];
    for (const auto& canvas : ui["canvases"])
      for (const char* closed : {"Mission_Start_Canvas", "Options_Canvas", "Scoreboard_Canvas", "Player_Selector_Canvas"})
        EXPECT_NE(canvas, closed) << "frame " << frames[size_t(i)]["frame"];
  }
  ASSERT_TRUE(frames[1].contains("warnings"));
  EXPECT_NE(frames[1]["warnings"].dump().find("'Play_Button'"), std::string::npos) << frames[1]["warnings"];
  EXPECT_EQ(frames[2]["ui"]["buttons"][0]["name"], "Left_Arrow_Button") << "the mission panel is there from then on";
}

// The menu changes records (it adds every mission and aircraft, and unlocks
// missions), so it keeps them like a mission does: every document it writes,
// at start-up or on a pause, holds the whole menu's records.
TEST(Menu_Scene_Test, Every_Document_It_Writes_Holds_Every_Mission_And_Aircraft) {
  const struct {
    const char* what;
    const char* scene;  // empty: the program's start, through the loading scene
    const char* input;
    int64_t writtenAt;  // the frame count then: an "app" line lands before its frame runs
  } cases[] = {
      {"the first run's unlock, from the start", "", "", 2},  // the menu's first frame
      {"a pause, from the start", "", R"({"frame": 6, "app": "pause"})", 5},
      {"a pause in a menu opened directly", "Menu", R"({"frame": 4, "app": "pause"})", 3},
      {"the quit", "Menu", R"({"frame": 4, "app": "quit"})", 3},
  };
  std::vector<std::string> missions, aircraft;
  for (const Scene_Data& d : content::Mission_List()) missions.push_back(d.Scene_Name);
  for (const Player_Data& d : content::Aircraft_List()->playerData) aircraft.push_back(d.Name);
  for (const auto& c : cases) {
    test::Test_World world;
    content::Register_Scenes();
    const std::string input = testing::TempDir() + "menu_save.jsonl";
    std::ofstream(input) << c.input << "\n";
    runner::Runner_Options options;
    options.scene = c.scene;
    options.frames = 8;
    options.inputFile = input;
    testing::internal::CaptureStdout();
    EXPECT_EQ(runner::Run_Headless(options), 0) << c.what;
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Data_Save_Manager_CS::Last_Saved_Frame(), c.writtenAt) << c.what;
    const Read_Result stored = Storage_Location::Store().Get(kSaved_Data_Key);
    ASSERT_EQ(stored.status, Read_Status::Found) << c.what;
    const nlohmann::json document = nlohmann::json::parse(stored.value);
    EXPECT_EQ(document["Saved_Scene_Names"], nlohmann::json(missions)) << c.what;
    EXPECT_EQ(document["Saved_Player_Names"], nlohmann::json(aircraft)) << c.what;
    ASSERT_EQ(document["Saved_Player_Records"].size(), aircraft.size()) << c.what;
    EXPECT_EQ(document["Saved_Player_Records"][0]["Player_Name"], aircraft[0]) << c.what;
    EXPECT_TRUE(world.Error_Lines().empty()) << c.what;
  }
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

  world.Load(content::Campaign_Mission_Builder("Mission_01"), "Mission_01");
  world.Step();
  ASSERT_TRUE(Mission_Finished_CS::Instance);
  EXPECT_EQ(completed, Mission_Finished_CS::Instance->completedBgColor) << "a completed mission";
}

}  // namespace
}  // namespace sortie
