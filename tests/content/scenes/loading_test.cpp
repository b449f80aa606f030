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

}  // namespace
}  // namespace sortie
