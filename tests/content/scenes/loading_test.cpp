#include "content/scenes/loading.h"

#include <gtest/gtest.h>

#include "app/runner/headless_runner.h"
#include "content/scene_list.h"
#include "game/core/general_settings.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage_location.h"
#include "support/test_world.h"

namespace sortie {
namespace {

// The game starts at the loading scene, which hands over to the next scene
// of the build list with the saved records in place.
TEST(Loading_Scene_Test, The_Game_Starts_Here_And_Goes_On_To_The_Next_Scene_With_The_Save_Read) {
  test::Test_World world;
  content::Register_Scenes();
  ASSERT_EQ(Scene_Manager::Build_List().at(0), "Loading");
  auto store = std::make_unique<Memory_Store>();
  store->values["Saved_Data"] = R"({"Saved_Score_Record":{"Total_Points":321}})";
  Storage_Location::Set_Store_Opener([&store](const std::string&) { return std::move(store); });

  runner::Runner_Options options;  // no --scene: the build list's first
  options.frames = 1;  // the next scene is open, and has not started yet
  testing::internal::CaptureStdout();
  EXPECT_EQ(runner::Run_Headless(options), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), Scene_Manager::Build_List().at(1));
  EXPECT_EQ(General_Settings_CS::Current_Score_Record.Total_Points, 321);
  EXPECT_TRUE(world.Log_Contains("Saved data was found in device."));
}

// A run may open any scene first (the runner's --scene, the window's, a page
// address): the save is read before that scene is made, so the menu shows
// the player's points and nothing saves defaults over them.
TEST(Loading_Scene_Test, Every_Scene_Opened_First_Reads_The_Save) {
  std::vector<std::string> names;
  {
    test::Test_World world;
    content::Register_Scenes();
    names = Scene_Manager::Build_List();
  }
  for (const std::string& name : names) {
    test::Test_World world;
    content::Register_Scenes();
    auto store = std::make_unique<Memory_Store>();
    store->values["Saved_Data"] = R"({"Saved_Score_Record":{"Total_Points":321},"Saved_Player_Names":["Kept"]})";
    Storage_Location::Set_Store_Opener([&store](const std::string&) { return std::move(store); });
    ASSERT_TRUE(Scene_Manager::Load_Scene_Now(name));
    EXPECT_TRUE(General_Settings_CS::savedDataRead) << name;
    EXPECT_EQ(General_Settings_CS::Current_Score_Record.Total_Points, 321) << name;
    EXPECT_TRUE(General_Settings_CS::Player_Record_Dic.contains("Kept")) << name;
  }
}

}  // namespace
}  // namespace sortie
