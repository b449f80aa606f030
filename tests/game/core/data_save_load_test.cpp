// The saved data through the game: the loading scene, the save manager in a
// scene, and the faults of a device that holds something unexpected.
#include <gtest/gtest.h>

#include <string>

#include "game/core/data_load_manager.h"
#include "game/core/data_save_manager.h"
#include "game/core/general_settings.h"
#include "game/core/saved_data.h"
#include "platform/object/game_object.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/memory_store.h"
#include "platform/storage/storage_location.h"
#include "support/test_world.h"

namespace sortie {
namespace {

using S = General_Settings_CS;

// Gives each test a fresh in-memory device and a world to run scenes in. Tests seed the device
// through store->values, run scenes, then look at the same map and its commit count.
class Data_Save_Load_Test : public testing::Test {
 protected:
  // The opener hands the store's ownership to Storage_Location and keeps a plain pointer for the
  // tests, so that pointer is good only while Storage_Location holds the store.
  Data_Save_Load_Test() {
    Storage_Location::Set_Store_Opener([this](const std::string&) {
      auto s = std::make_unique<Memory_Store>();
      store = s.get();
      return s;
    });
    // Asking for the store here runs the opener at once. Several tests write to store->values as
    // their first step, when the pointer would otherwise still be null.
    Storage_Location::Store();
  }

  // The loading scene first, a scene with a save manager after it.
  void Add_Scenes() {
    world.Add_Scene("Loading", [](Scene& s) { s.Create_Object("Loader").Add_Component<Data_Load_Manager_CS>(); });
    world.Add_Scene("Next", [](Scene& s) { s.Create_Object("Saver").Add_Component<Data_Save_Manager_CS>(); });
  }
  // The two steps let the loader read the save and open the scene after its own, so tests continue
  // in "Next", where a save manager exists.
  void Start_At_Loading() {
    Add_Scenes();
    Scene_Manager::Load_Scene_Now("Loading");
    world.Step(2);
  }
  // A new run of the program on the same device.
  void Restart() {
    // The settings in memory are cleared but Storage_Location is left alone, so the same store
    // with its contents meets the next load. Tests load "Loading" straight afterwards without
    // adding the scenes again.
    S::Reset();
    Scene_Manager::Reset();
  }
  // Looks into the map directly, past any read failure switched on in the store. The marker text
  // tells a missing key from one stored with an empty value.
  std::string Stored(const char* key) const {
    auto found = store->values.find(key);
    return found == store->values.end() ? std::string("(absent)") : found->second;
  }

  test::Test_World world;
  Memory_Store* store = nullptr;
};

TEST_F(Data_Save_Load_Test, A_First_Run_Starts_With_Defaults_And_The_First_Pause_Writes_Everything) {
  Start_At_Loading();
  EXPECT_TRUE(world.Log_Contains("Saved data is not found."));
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next") << "the next scene opens";
  S::Find_Or_Add_Scene_Record("Mission_02");
  S::Find_Or_Add_Scene_Record("Mission_01").Is_Cleared = true;
  S::Find_Or_Add_Player_Record("Trainer");

  // The argument is true when the program goes to the background and false when it comes back, and
  // only the first may commit.
  Engine::Application_Pause(false);
  EXPECT_EQ(store->commits, 0) << "coming back writes nothing";
  Engine::Application_Pause(true);
  ASSERT_EQ(store->commits, 1);
  const Saved_Data_Reading saved = Read_Saved_Data(Stored("Saved_Data"));
  ASSERT_TRUE(saved.ok);
  // Names and records are parallel lists in the order the records were made, not sorted.
  // Mission_01 was asked for second, so its cleared flag is at index 1.
  EXPECT_EQ(saved.data.Saved_Scene_Names, (std::vector<std::string>{"Mission_02", "Mission_01"}));
  EXPECT_TRUE(saved.data.Saved_Scene_Records[1].Is_Cleared);
  EXPECT_EQ(Data_Save_Manager_CS::Last_Saved_Text(), Stored("Saved_Data"));
  Engine::Application_Quit();
  EXPECT_EQ(store->commits, 2) << "quitting saves too, and every save is committed";
}

TEST_F(Data_Save_Load_Test, The_Next_Run_Finds_The_Records_In_Their_Order_And_Writes_The_Same_Text) {
  Start_At_Loading();
  // Each value differs from its default, so a field lost on the way shows up. 512.25 has an exact
  // binary form, which lets the float be compared with plain equality after its trip through text.
  S::Current_Score_Record.Total_Points = 1234;
  S::Current_Option_Data.Enable_BGM = false;
  S::Find_Or_Add_Scene_Record("Mission_03").Best_Shot_Dist = 512.25f;
  S::Find_Or_Add_Scene_Record("Mission_01");
  S::Find_Or_Add_Player_Record("Trainer").Kills = 3;
  ASSERT_TRUE(Data_Save_Manager_CS::Save());
  // Kept as a copy, because the save at the end of the test replaces the stored text. Equal texts
  // then show that loading dropped and reordered nothing.
  const std::string first = Stored("Saved_Data");

  Restart();
  Scene_Manager::Load_Scene_Now("Loading");
  world.Step(2);
  EXPECT_TRUE(world.Log_Contains("Saved data was found in device."));
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 1234);
  EXPECT_FALSE(S::Current_Option_Data.Enable_BGM);
  ASSERT_EQ(S::Scene_Record_Dic.size(), 2u);
  EXPECT_EQ(S::Scene_Record_Dic.begin()->first, "Mission_03");
  EXPECT_EQ(S::Scene_Record_Dic.find("Mission_03")->second.Best_Shot_Dist, 512.25f);
  EXPECT_EQ(S::Player_Record_Dic.find("Trainer")->second.Kills, 3);
  ASSERT_TRUE(Data_Save_Manager_CS::Save());
  EXPECT_EQ(Stored("Saved_Data"), first);
}

TEST_F(Data_Save_Load_Test, Novice_Mode_Asked_For_At_Start_Stays_On_Whatever_The_Save_Says) {
  Start_At_Loading();
  S::Current_Option_Data.Novice_Mode = false;
  ASSERT_TRUE(Data_Save_Manager_CS::Save());

  Restart();
  // Asked for after the reset and before the load, so the saved false arrives later than the
  // request and has its chance to override it.
  S::Force_Novice_Mode();  // --novice
  Scene_Manager::Load_Scene_Now("Loading");
  world.Step(2);
  EXPECT_TRUE(world.Log_Contains("Saved data was found in device."));
  EXPECT_TRUE(S::Current_Option_Data.Novice_Mode);
}

TEST_F(Data_Save_Load_Test, A_Scene_Opened_First_Reads_The_Save_Before_It_Can_Write_Over_It) {
  store->values["Saved_Data"] = R"({"Saved_Score_Record":{"Total_Points":5000}})";
  Add_Scenes();
  Scene_Manager::Load_Scene_Now("Next");  // no loading scene in this run
  // Checked before any step: the read has to happen while the scene is being built, ahead of the
  // first moment a pause could save. Otherwise the defaults, with 0 points, would replace the
  // 5000.
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 5000) << "read when the scene was made";
  world.Step(1);
  Engine::Application_Pause(true);
  EXPECT_EQ(Read_Saved_Data(Stored("Saved_Data")).data.Saved_Score_Record.Total_Points, 5000);
}

TEST_F(Data_Save_Load_Test, Nothing_Is_Saved_Before_The_Save_Was_Read_And_Later_Loads_Keep_Newer_Records) {
  store->values["Saved_Data"] = R"({"Saved_Score_Record":{"Total_Points":5000}})";
  world.Expect_Errors();
  // No load has happened in this run, so memory holds only defaults. The save is refused with one
  // error line, and the stored 5000 points survive.
  EXPECT_FALSE(Data_Save_Manager_CS::Save());
  EXPECT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_EQ(store->commits, 0);

  // The first load takes the 5000 from the device, and the run then raises it to 5100. If the
  // second pass through the loading scene applied the save again, the 100 new points would be
  // lost.
  Data_Load_Manager_CS::Load();
  S::Current_Score_Record.Total_Points = 5100;  // earned in this run
  Start_At_Loading();                           // the loading scene again, later in the run
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 5100) << "the records in memory are newer than the device's";
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next");
}

TEST_F(Data_Save_Load_Test, An_Unreadable_Save_Keeps_The_Defaults_And_Is_Kept_Aside_By_The_Next_Save) {
  // Well-formed JSON that is still rejected, since the scene name "M" appears twice. The 77 points
  // are valid by themselves, so finding 0 later shows that a rejected save is not applied in part.
  const std::string broken = R"({"Saved_Scene_Names":["M","M"],"Saved_Scene_Records":[{},{}],"Saved_Score_Record":{"Total_Points":77}})";
  store->values["Saved_Data"] = broken;
  world.Expect_Errors();
  Start_At_Loading();
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("Saved_Data_Unreadable"), std::string::npos);
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next") << "the game goes on";
  EXPECT_EQ(S::Current_Score_Record.Total_Points, 0);
  EXPECT_TRUE(S::Scene_Record_Dic.empty());
  EXPECT_EQ(Stored("Saved_Data_Unreadable"), "(absent)") << "nothing is written before a save";

  Engine::Application_Pause(true);
  EXPECT_EQ(store->commits, 1) << "the copy and the new document in one commit";
  EXPECT_EQ(Stored("Saved_Data_Unreadable"), broken);
  EXPECT_TRUE(Read_Saved_Data(Stored("Saved_Data")).ok);
  // Replacing the copy with a marker makes a second copy visible: if the next save kept something
  // aside again, the marker would be gone.
  store->values["Saved_Data_Unreadable"] = "looked at";
  Engine::Application_Pause(true);
  EXPECT_EQ(Stored("Saved_Data_Unreadable"), "looked at") << "kept aside once";
}

TEST_F(Data_Save_Load_Test, A_Store_That_Cannot_Be_Read_Is_Never_Written_And_The_Game_Goes_On) {
  // Set before the loading scene runs, so its read fails although a value is there. Treating that
  // as a first run would let a later save wipe out real progress.
  store->failReads = true;
  store->values["Saved_Data"] = "the player's progress";
  Start_At_Loading();
  EXPECT_FALSE(world.Log_Contains("Saved data is not found.")) << "failing to read is not finding nothing";
  EXPECT_EQ(Scene_Manager::Active_Scene_Name(), "Next");
  store->failWrites = true;
  EXPECT_FALSE(Data_Save_Manager_CS::Save());
  EXPECT_EQ(Stored("Saved_Data"), "the player's progress");
}

TEST_F(Data_Save_Load_Test, The_Loading_Scene_Last_In_The_List_Says_So) {
  world.Expect_Errors();
  // This world has a single scene, so the loader has nowhere to go after reading and must report
  // it by the scene's name.
  world.Load([](Scene& s) { s.Create_Object("Loader").Add_Component<Data_Load_Manager_CS>(); }, "Only");
  world.Step(2);
  ASSERT_EQ(world.Error_Lines().size(), 1u);
  EXPECT_NE(world.Error_Lines()[0].find("no scene after 'Only'"), std::string::npos);
}

}  // namespace
}  // namespace sortie
